package java.util.concurrent.locks;

import orvo.lang.VMSupport;
import sun.misc.Unsafe;

/**
 * Parking of threads: each thread has one permit, which unpark makes available and park
 * consumes, waiting for it when it is not there. Park may also return for an interruption,
 * at its time limit, or for no reason, so callers test their condition again.
 */
public class LockSupport {
    private LockSupport() {
    }

    private static final Unsafe unsafe = Unsafe.getUnsafe();
    /** The offset of Thread.parkBlocker, which holds the object a park was given. */
    private static final long blockerOffset;

    static {
        try {
            blockerOffset = unsafe.objectFieldOffset(Thread.class.getDeclaredField("parkBlocker"));
        } catch (NoSuchFieldException e) {
            throw new Error(e);
        }
    }

    public static void unpark(Thread thread) {
        if (thread != null) {
            VMSupport.unpark(thread);
        }
    }

    public static void park() {
        VMSupport.parkThreadFor(0);
    }

    public static void park(Object blocker) {
        setBlocker(blocker);
        try {
            VMSupport.parkThreadFor(0);
        } finally {
            setBlocker(null);
        }
    }

    public static void parkNanos(long nanos) {
        if (nanos > 0) {
            VMSupport.parkThreadFor(nanos);
        }
    }

    public static void parkNanos(Object blocker, long nanos) {
        if (nanos > 0) {
            setBlocker(blocker);
            try {
                VMSupport.parkThreadFor(nanos);
            } finally {
                setBlocker(null);
            }
        }
    }

    /** Parks until the deadline in milliseconds since the epoch. */
    public static void parkUntil(long deadline) {
        VMSupport.parkThreadUntil(deadline);
    }

    public static void parkUntil(Object blocker, long deadline) {
        setBlocker(blocker);
        try {
            VMSupport.parkThreadUntil(deadline);
        } finally {
            setBlocker(null);
        }
    }

    /** The object the thread's current park was given, or null. */
    public static Object getBlocker(Thread t) {
        if (t == null) {
            throw new NullPointerException();
        }
        return unsafe.getObjectVolatile(t, blockerOffset);
    }

    private static void setBlocker(Object blocker) {
        unsafe.putObjectVolatile(Thread.currentThread(), blockerOffset, blocker);
    }
}
