package java.util.concurrent;

import java.util.Collection;
import java.util.concurrent.locks.AbstractQueuedSynchronizer;

/**
 * A count of permits: acquiring takes permits, waiting until enough are there; releasing
 * adds them, by any thread. The fair form serves waiters in arrival order.
 */
public class Semaphore implements java.io.Serializable {
    private static final long serialVersionUID = -3222578661600680210L;

    private static final class Sync extends AbstractQueuedSynchronizer {
        private static final long serialVersionUID = 1192457210091910933L;

        final boolean fair;

        Sync(int permits, boolean fair) {
            setState(permits);
            this.fair = fair;
        }

        int permits() {
            return getState();
        }

        protected int tryAcquireShared(int acquires) {
            return take(acquires, fair);
        }

        /** The permits left after taking, negative when there were not enough. */
        int take(int acquires, boolean queueFirst) {
            for (;;) {
                if (queueFirst && firstWaiterIsOther()) {
                    return -1;
                }
                int available = getState();
                int left = available - acquires;
                if (left < 0 || compareAndSetState(available, left)) {
                    return left;
                }
            }
        }

        private boolean firstWaiterIsOther() {
            Thread first = getFirstQueuedThread();
            return first != null && first != Thread.currentThread();
        }

        protected boolean tryReleaseShared(int releases) {
            for (;;) {
                int c = getState();
                int next = c + releases;
                if (next < c) {
                    throw new Error("Maximum permit count exceeded");
                }
                if (compareAndSetState(c, next)) {
                    return true;
                }
            }
        }

        void reduce(int reductions) {
            for (;;) {
                int c = getState();
                if (compareAndSetState(c, c - reductions)) {
                    return;
                }
            }
        }

        int drain() {
            for (;;) {
                int c = getState();
                if (c == 0 || compareAndSetState(c, 0)) {
                    return c;
                }
            }
        }
    }

    private final Sync sync;

    public Semaphore(int permits) {
        this(permits, false);
    }

    public Semaphore(int permits, boolean fair) {
        sync = new Sync(permits, fair);
    }

    private static void check(int permits) {
        if (permits < 0) {
            throw new IllegalArgumentException();
        }
    }

    public void acquire() throws InterruptedException {
        sync.acquireSharedInterruptibly(1);
    }

    public void acquireUninterruptibly() {
        sync.acquireShared(1);
    }

    public boolean tryAcquire() {
        return sync.take(1, false) >= 0;
    }

    public boolean tryAcquire(long timeout, TimeUnit unit) throws InterruptedException {
        return sync.tryAcquireSharedNanos(1, unit.toNanos(timeout));
    }

    public void release() {
        sync.releaseShared(1);
    }

    public void acquire(int permits) throws InterruptedException {
        check(permits);
        sync.acquireSharedInterruptibly(permits);
    }

    public void acquireUninterruptibly(int permits) {
        check(permits);
        sync.acquireShared(permits);
    }

    public boolean tryAcquire(int permits) {
        check(permits);
        return sync.take(permits, false) >= 0;
    }

    public boolean tryAcquire(int permits, long timeout, TimeUnit unit) throws InterruptedException {
        check(permits);
        return sync.tryAcquireSharedNanos(permits, unit.toNanos(timeout));
    }

    public void release(int permits) {
        check(permits);
        sync.releaseShared(permits);
    }

    public int availablePermits() {
        return sync.permits();
    }

    public int drainPermits() {
        return sync.drain();
    }

    protected void reducePermits(int reduction) {
        check(reduction);
        sync.reduce(reduction);
    }

    public boolean isFair() {
        return sync.fair;
    }

    public final boolean hasQueuedThreads() {
        return sync.hasQueuedThreads();
    }

    public final int getQueueLength() {
        return sync.getQueueLength();
    }

    protected Collection<Thread> getQueuedThreads() {
        return sync.getQueuedThreads();
    }

    public String toString() {
        return super.toString() + "[Permits = " + sync.permits() + "]";
    }
}
