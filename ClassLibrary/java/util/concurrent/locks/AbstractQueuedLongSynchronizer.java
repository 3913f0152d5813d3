package java.util.concurrent.locks;

import java.util.ArrayList;
import java.util.Collection;
import java.util.Date;
import java.util.concurrent.TimeUnit;
import sun.misc.Unsafe;

/**
 * The queued synchronizer with a 64-bit state, for counts that outgrow an int: a long state
 * changed by compare-and-set,
 * and a first-in first-out queue of the threads that wait for it, which park until a
 * release wakes them. Subclasses say what acquiring and releasing mean by overriding
 * tryAcquire and tryRelease (exclusive mode) or tryAcquireShared and tryReleaseShared.
 * The queue and the waiting in it are WaitQueue's, the condition waiters ConditionQueue's.
 */
public abstract class AbstractQueuedLongSynchronizer extends AbstractOwnableSynchronizer
        implements java.io.Serializable {
    private static final long serialVersionUID = 7373984972572414692L;

    private static final Unsafe unsafe = Unsafe.getUnsafe();
    private static final long stateOffset = offset("state");
    private static final long queueOffset = offset("queue");

    private volatile long state;
    /** Made on the first contention; also guards the condition queues. */
    private transient volatile WaitQueue queue;

    private static long offset(String name) {
        try {
            return unsafe.objectFieldOffset(AbstractQueuedLongSynchronizer.class.getDeclaredField(name));
        } catch (NoSuchFieldException e) {
            throw new Error(e);
        }
    }

    protected AbstractQueuedLongSynchronizer() {
    }

    protected final long getState() {
        return state;
    }

    protected final void setState(long newState) {
        state = newState;
    }

    protected final boolean compareAndSetState(long expect, long update) {
        return unsafe.compareAndSwapLong(this, stateOffset, expect, update);
    }

    protected boolean tryAcquire(long arg) {
        throw new UnsupportedOperationException();
    }

    protected boolean tryRelease(long arg) {
        throw new UnsupportedOperationException();
    }

    protected long tryAcquireShared(long arg) {
        throw new UnsupportedOperationException();
    }

    protected boolean tryReleaseShared(long arg) {
        throw new UnsupportedOperationException();
    }

    protected boolean isHeldExclusively() {
        throw new UnsupportedOperationException();
    }

    WaitQueue queue() {
        WaitQueue q = queue;
        if (q == null) {
            unsafe.compareAndSwapObject(this, queueOffset, null, new WaitQueue(this) {
                boolean attempt(long arg, boolean shared) {
                    return shared ? tryAcquireShared(arg) >= 0 : tryAcquire(arg);
                }
            });
            q = queue;
        }
        return q;
    }

    public final void acquire(long arg) {
        if (!tryAcquire(arg)) {
            queue().waitFor(arg, false, false, false, 0L);
        }
    }

    public final void acquireInterruptibly(long arg) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (!tryAcquire(arg) && queue().waitFor(arg, false, true, false, 0L) == WaitQueue.INTERRUPTED) {
            throw new InterruptedException();
        }
    }

    public final boolean tryAcquireNanos(long arg, long nanosTimeout) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (tryAcquire(arg)) {
            return true;
        }
        return WaitQueue.acquired(queue().waitFor(arg, false, true, true, nanosTimeout));
    }

    public final boolean release(long arg) {
        if (tryRelease(arg)) {
            WaitQueue q = queue;
            if (q != null) {
                q.wakeFirst();
            }
            return true;
        }
        return false;
    }

    public final void acquireShared(long arg) {
        if (tryAcquireShared(arg) < 0) {
            queue().waitFor(arg, true, false, false, 0L);
        }
    }

    public final void acquireSharedInterruptibly(long arg) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (tryAcquireShared(arg) < 0 && queue().waitFor(arg, true, true, false, 0L) == WaitQueue.INTERRUPTED) {
            throw new InterruptedException();
        }
    }

    public final boolean tryAcquireSharedNanos(long arg, long nanosTimeout) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (tryAcquireShared(arg) >= 0) {
            return true;
        }
        return WaitQueue.acquired(queue().waitFor(arg, true, true, true, nanosTimeout));
    }

    public final boolean releaseShared(long arg) {
        if (tryReleaseShared(arg)) {
            WaitQueue q = queue;
            if (q != null) {
                q.wakeFirst();
            }
            return true;
        }
        return false;
    }

    public final boolean hasQueuedThreads() {
        WaitQueue q = queue;
        return q != null && !q.isEmpty();
    }

    public final boolean hasContended() {
        return queue != null;
    }

    public final Thread getFirstQueuedThread() {
        WaitQueue q = queue;
        return q == null ? null : q.firstThread();
    }

    public final boolean isQueued(Thread thread) {
        if (thread == null) {
            throw new NullPointerException();
        }
        WaitQueue q = queue;
        return q != null && q.contains(thread);
    }

    public final int getQueueLength() {
        WaitQueue q = queue;
        return q == null ? 0 : q.length();
    }

    public final Collection<Thread> getQueuedThreads() {
        return threads(true, false);
    }

    public final Collection<Thread> getExclusiveQueuedThreads() {
        return threads(false, false);
    }

    public final Collection<Thread> getSharedQueuedThreads() {
        return threads(false, true);
    }

    private Collection<Thread> threads(boolean all, boolean shared) {
        WaitQueue q = queue;
        return q == null ? new ArrayList<Thread>() : q.threads(all, shared);
    }

    public String toString() {
        return super.toString() + "[State = " + getState() + ", "
                + (hasQueuedThreads() ? "non" : "") + "empty queue]";
    }

    public final boolean owns(ConditionObject condition) {
        if (condition == null) {
            throw new NullPointerException();
        }
        return condition.owner() == this;
    }

    public final boolean hasWaiters(ConditionObject condition) {
        checkOwner(condition);
        return condition.hasWaiters();
    }

    public final int getWaitQueueLength(ConditionObject condition) {
        checkOwner(condition);
        return condition.getWaitQueueLength();
    }

    public final Collection<Thread> getWaitingThreads(ConditionObject condition) {
        checkOwner(condition);
        return condition.getWaitingThreads();
    }

    private void checkOwner(ConditionObject condition) {
        if (!owns(condition)) {
            throw new IllegalArgumentException("Not owner");
        }
    }

    /** Releases the whole state for a condition wait; the state to reacquire afterwards. */
    private long releaseAll() {
        long saved = getState();
        if (!release(saved)) {
            throw new IllegalMonitorStateException();
        }
        return saved;
    }

    /** Reacquires after a condition wait; true when an interruption came meanwhile. */
    private boolean reacquire(long saved) {
        if (!tryAcquire(saved)) {
            queue().waitFor(saved, false, false, false, 0L);
        }
        return Thread.interrupted();
    }

    private void checkHeld() {
        if (!isHeldExclusively()) {
            throw new IllegalMonitorStateException();
        }
    }

    /**
     * A condition of an exclusively held synchronizer. A waiter releases the whole state,
     * waits in the condition's queue, and then reacquires the state it held. When the
     * signal came before the interruption, the interruption is set again instead of being
     * thrown.
     */
    public class ConditionObject implements Condition, java.io.Serializable {
        private static final long serialVersionUID = 1173984872572414698L;

        private final ConditionQueue waiters = new ConditionQueue();

        public ConditionObject() {
        }

        final AbstractQueuedLongSynchronizer owner() {
            return AbstractQueuedLongSynchronizer.this;
        }

        private WaitNode addWaiter() {
            checkHeld();
            return waiters.addWaiter(queue());
        }

        private int block(WaitNode node, boolean interruptible, boolean timed, long deadline) {
            return waiters.block(queue(), this, node, interruptible, timed, deadline);
        }

        public final void await() throws InterruptedException {
            if (Thread.interrupted()) {
                throw new InterruptedException();
            }
            WaitNode node = addWaiter();
            long saved = releaseAll();
            int mode = block(node, true, false, 0L);
            ConditionQueue.finish(reacquire(saved), mode);
        }

        public final void awaitUninterruptibly() {
            WaitNode node = addWaiter();
            long saved = releaseAll();
            int mode = block(node, false, false, 0L);
            boolean interrupted = reacquire(saved) || mode != 0;
            if (interrupted) {
                Thread.currentThread().interrupt();
            }
        }

        public final long awaitNanos(long nanosTimeout) throws InterruptedException {
            if (Thread.interrupted()) {
                throw new InterruptedException();
            }
            long deadline = System.nanoTime() + nanosTimeout;
            WaitNode node = addWaiter();
            long saved = releaseAll();
            int mode = block(node, true, true, deadline);
            ConditionQueue.finish(reacquire(saved), mode);
            return ConditionQueue.nanosLeft(node, deadline);
        }

        public final boolean awaitUntil(Date deadline) throws InterruptedException {
            if (deadline == null) {
                throw new NullPointerException();
            }
            long millis = deadline.getTime() - System.currentTimeMillis();
            return await(millis, TimeUnit.MILLISECONDS);
        }

        public final boolean await(long time, TimeUnit unit) throws InterruptedException {
            if (unit == null) {
                throw new NullPointerException();
            }
            if (Thread.interrupted()) {
                throw new InterruptedException();
            }
            long deadline = System.nanoTime() + unit.toNanos(time);
            WaitNode node = addWaiter();
            long saved = releaseAll();
            int mode = block(node, true, true, deadline);
            ConditionQueue.finish(reacquire(saved), mode);
            return node.status != WaitNode.CANCELLED;
        }

        public final void signal() {
            checkHeld();
            waiters.signal(queue());
        }

        public final void signalAll() {
            checkHeld();
            waiters.signalAll(queue());
        }

        protected final boolean hasWaiters() {
            checkHeld();
            return waiters.hasWaiters(queue());
        }

        protected final int getWaitQueueLength() {
            checkHeld();
            return waiters.length(queue());
        }

        protected final Collection<Thread> getWaitingThreads() {
            checkHeld();
            return waiters.threads(queue());
        }
    }
}
