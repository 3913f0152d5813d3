package orvo.lang;

import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.net.URL;
import java.util.Properties;

/**
 * The class library's door to services of the virtual machine that no standard API
 * offers: thread parking and identity, the classes of the calling frames, heap statistics
 * and collection control, dumps, the JIT threshold, class-loader specific data and a few
 * debugging aids. Only code of the boot class path may call it: every native refuses
 * other callers with SecurityException, and reflection does not open the class to them.
 *
 * The parameter-passing checks exchange one fixed set of values with native code, of
 * every width and kind and in an order that puts wide values at odd and even slots:
 * 1, 2.0, 3, 4.0f, 5L, 6, 7, 8.0, 9.0, 10L, 11. A check answers 42 when every value
 * arrived intact.
 */
public final class VMSupport {
    private VMSupport() {
    }

    /** Binds every native method of c now rather than on its first call; returns c. */
    static Class<?> resolveNativeMethods(Class<?> c) {
        bindNatives(c);
        return c;
    }

    private static native void bindNatives(Class<?> c);

    /**
     * Called from native code with the fixed values; returns 42 when all arrived intact,
     * else the position (from 1) of the first that did not.
     */
    static int assertParameterPassingFromNative(int a1, double a2, int a3, float a4, long a5, int a6, int a7,
                                                double a8, double a9, long a10, int a11) {
        if (a1 != 1) {
            return 1;
        }
        if (a2 != 2.0) {
            return 2;
        }
        if (a3 != 3) {
            return 3;
        }
        if (a4 != 4.0f) {
            return 4;
        }
        if (a5 != 5L) {
            return 5;
        }
        if (a6 != 6) {
            return 6;
        }
        if (a7 != 7) {
            return 7;
        }
        if (a8 != 8.0) {
            return 8;
        }
        if (a9 != 9.0) {
            return 9;
        }
        if (a10 != 10L) {
            return 10;
        }
        return a11 != 11 ? 11 : 42;
    }

    /**
     * Prints the values it received and checks them the same way; 42 when all arrived
     * intact, else minus the position of the first that did not.
     */
    public static native int assertParameterPassingToNative(int a1, double a2, int a3, float a4, long a5, int a6,
                                                            int a7, double a8, double a9, long a10, int a11);

    // ---- Threads.

    /** The identifier of the thread's record (the system's thread id); 0 without one. */
    public static native long nativeGetId(Thread t);

    public static native void setPriority(Thread t, int priority);

    public static native void setThreadStackSize(Thread t, long size);

    public static native void setThreadInterruptListener(Thread t, ThreadInterruptListener listener);

    /** A thread made and initialised like new Thread(group, target, name, stackSize), not started. */
    public static native Thread createThread(ThreadGroup group, Runnable target, String name, long stackSize);

    /** Wakes the thread from the socket call it is blocked in (the call fails). */
    public static native void closeSocket(Thread t);

    /**
     * Parks the current thread for the time, rounded up to whole milliseconds; 0 means no
     * limit. An unpark or an interruption ends it early.
     */
    public static native void parkThreadFor(long nanoseconds);

    /** Parks the current thread until the deadline (milliseconds of the VM clock). */
    public static native void parkThreadUntil(long deadline);

    public static native void unpark(Thread t);

    /** The process's user CPU time in nanoseconds. */
    public static native long currentThreadUsedTimeMicros();

    public static native int processProfilerStart();

    public static native void processProfilerStop(int handle);

    // ---- Memory.

    public static native void setSoftReferenceThreshold(int bytes);

    public static native void clearSoftReferences();

    /** Notifies all waiters on the object once fewer than threshold bytes are free. */
    public static native void setMemoryThreshold(int threshold, Object notified);

    public static native void compactAndRunFinalizer(boolean compact);

    public static native void setCompactGC(boolean on);

    public static native void setVerboseSysMemFlag(boolean on);

    public static native void setVerboseGCFlag(boolean on);

    public static native void setVerboseOutOfMemoryFlag(boolean on);

    /** "malloc_heap", "malloc_watermark_max", "malloc_watermark_timestamp" (which resets the mark); 0 otherwise. */
    public static native long getVMStatus(String key);

    public static native long totalObjectHeapAvailable();

    public static native long totalHeapAvailable();

    public static native long totalMallocAvailable();

    public static native long liveObjects();

    public static native long liveClasses();

    public static native long reclaimedObjects();

    public static native long reclaimedBytes();

    public static native long freeMemory();

    public static native long freeNativeMemory();

    public static native long largestFreeBlock();

    public static native long largestFreeNativeBlock();

    public static native long maxMemory();

    public static native int getSyncObjectsCount();

    public static native int getSyncObjectsActive();

    public static native int getSyncObjectsPeak();

    public static native long getSyncObjectsPeakTimestamp();

    /** Counts collections up (false) to at most one refusal, or back down (true). */
    public static native void enableGC(boolean enable);

    /** A collection with the request bits, even while collections are disabled. */
    public static native void garbageCollect(int requestBits);

    public static native void setJITThreshold(int threshold);

    public static native int getJITThreshold();

    // ---- Classes and objects.

    /** The classes of the calling thread's Java frames, innermost first. */
    public static native Class<?>[] getCallingClasses();

    /** The class of the Java frame at the depth (0: the caller of this method); null past the end. */
    public static native Class<?> getCallingClass(int depth);

    public static native ClassLoader getCallingClassLoader();

    public static native ClassLoader getClassLoader(Class<?> c);

    public static native byte[] getSystemResourceAsArray(String name);

    public static native Properties getSystemProperties_noSecurityManager();

    public static native Object setClassLoaderSpecific(ClassLoader loader, Object key, Object value);

    public static native Object getClassLoaderSpecific(ClassLoader loader, Object key);

    public static native URL createResURL(String name, byte[] data);

    public static native void finalize(Object o);

    /** The declared constructor with those parameter types, or null when there is none. */
    public static native Constructor<?> getDeclaredConstructor(Class<?> c, Class<?>[] parameterTypes);

    public static native void setAccessible(Field f, boolean flag);

    public static native void setAccessible(Method m, boolean flag);

    // ---- Diagnostics.

    public static native void println(String text);

    /** The thread dump between two rules, on standard output or into the file. */
    public static native void dumpThreads(String fileName, boolean unused);

    public static native void dumpHeap(String fileName, boolean first, boolean second);

    public static native void doNothing();

    public static native void forceCrash();

    public static native void vmSnapshot();

    public static native void nativeSetCurrentTimeMillis(long millis);

    public static native boolean isResumedState();

    public static native boolean suspendVMState(String fileName);

    public static native void ensureObjectRestored(Object o);

    public static native int availableProcessors();

    public static native boolean isBigEndian();

    public static native void methodProfilerStop();

    public static native boolean methodProfilerStart(Thread t, int depth, boolean flag);

    public static native boolean methodProfilerStart(Thread[] threads, int depth, boolean flag);

    public static native boolean methodProfilerStart(int depth);

    public static native void methodProfilerReset();

    public static native void methodProfilerDump(String fileName);
}
