package java.util.concurrent.locks;

import java.util.Collection;
import java.util.concurrent.TimeUnit;

/**
 * A pair of locks: readers share the read lock while no thread writes; the write lock
 * excludes everyone else. Both are reentrant, a writer may also take the read lock (and so
 * downgrade), and a reader cannot upgrade. Readers arriving while a writer waits first in
 * the queue wait behind it, so that a stream of readers cannot starve writers.
 */
public class ReentrantReadWriteLock implements ReadWriteLock, java.io.Serializable {
    private static final long serialVersionUID = -6992448646407690164L;

    private final ReentrantReadWriteLock.ReadLock readerLock;
    private final ReentrantReadWriteLock.WriteLock writerLock;
    final Sync sync;

    /** The state holds the read count in its high 16 bits and the write count in the low. */
    static final class Sync extends AbstractQueuedSynchronizer {
        private static final long serialVersionUID = 6317671515068378041L;
        static final int SHARED_UNIT = 1 << 16;
        static final int MAX_COUNT = (1 << 16) - 1;

        final boolean fair;
        /** The read holds of each thread. */
        private final transient ThreadLocal<int[]> readHolds = new ThreadLocal<int[]>() {
            protected int[] initialValue() {
                return new int[1];
            }
        };

        Sync(boolean fair) {
            this.fair = fair;
        }

        static int reads(int c) {
            return c >>> 16;
        }

        static int writes(int c) {
            return c & MAX_COUNT;
        }

        protected boolean tryAcquire(int acquires) {
            return takeWrite(acquires, fair);
        }

        boolean takeWrite(int acquires, boolean queueFirst) {
            Thread current = Thread.currentThread();
            int c = getState();
            if (c != 0) {
                if (writes(c) == 0 || current != getExclusiveOwnerThread()) {
                    return false;
                }
                if (writes(c) + acquires > MAX_COUNT) {
                    throw new Error("Maximum lock count exceeded");
                }
                setState(c + acquires);
                return true;
            }
            if (queueFirst && othersQueuedFirst()) {
                return false;
            }
            if (!compareAndSetState(0, acquires)) {
                return false;
            }
            setExclusiveOwnerThread(current);
            return true;
        }

        protected boolean tryRelease(int releases) {
            if (!isHeldExclusively()) {
                throw new IllegalMonitorStateException();
            }
            int next = getState() - releases;
            boolean free = writes(next) == 0;
            if (free) {
                setExclusiveOwnerThread(null);
            }
            setState(next);
            return free;
        }

        protected int tryAcquireShared(int unused) {
            return takeRead(fair ? 1 : 0) ? 1 : -1;
        }

        /**
         * Takes a read hold. Policy 1 waits behind any earlier waiter, 0 behind a waiting
         * writer that is first, -1 (tryLock) behind nobody. A thread that already holds the
         * read or the write lock never waits, or it would deadlock against itself.
         */
        boolean takeRead(int policy) {
            Thread current = Thread.currentThread();
            int[] holds = readHolds.get();
            for (;;) {
                int c = getState();
                if (writes(c) != 0 && getExclusiveOwnerThread() != current) {
                    return false;
                }
                if (holds[0] == 0 && writes(c) == 0 && policy >= 0
                        && (policy == 1 ? othersQueuedFirst() : firstQueuedIsExclusive())) {
                    return false;
                }
                if (reads(c) == MAX_COUNT) {
                    throw new Error("Maximum lock count exceeded");
                }
                if (compareAndSetState(c, c + SHARED_UNIT)) {
                    holds[0]++;
                    return true;
                }
            }
        }

        protected boolean tryReleaseShared(int unused) {
            int[] holds = readHolds.get();
            if (holds[0] == 0) {
                throw new IllegalMonitorStateException(
                        "attempt to unlock read lock, not locked by current thread");
            }
            holds[0]--;
            for (;;) {
                int c = getState();
                int next = c - SHARED_UNIT;
                if (compareAndSetState(c, next)) {
                    return next == 0;
                }
            }
        }

        protected boolean isHeldExclusively() {
            return getExclusiveOwnerThread() == Thread.currentThread();
        }

        int readHoldCount() {
            return reads(getState()) == 0 ? 0 : readHolds.get()[0];
        }

        Thread owner() {
            return writes(getState()) == 0 ? null : getExclusiveOwnerThread();
        }
    }

    public ReentrantReadWriteLock() {
        this(false);
    }

    public ReentrantReadWriteLock(boolean fair) {
        sync = new Sync(fair);
        readerLock = new ReadLock(this);
        writerLock = new WriteLock(this);
    }

    public ReentrantReadWriteLock.WriteLock writeLock() {
        return writerLock;
    }

    public ReentrantReadWriteLock.ReadLock readLock() {
        return readerLock;
    }

    public static class ReadLock implements Lock, java.io.Serializable {
        private static final long serialVersionUID = -5992448646407690164L;
        private final Sync sync;

        protected ReadLock(ReentrantReadWriteLock lock) {
            sync = lock.sync;
        }

        public void lock() {
            sync.acquireShared(1);
        }

        public void lockInterruptibly() throws InterruptedException {
            sync.acquireSharedInterruptibly(1);
        }

        public boolean tryLock() {
            return sync.takeRead(-1);
        }

        public boolean tryLock(long timeout, TimeUnit unit) throws InterruptedException {
            return sync.tryAcquireSharedNanos(1, unit.toNanos(timeout));
        }

        public void unlock() {
            sync.releaseShared(1);
        }

        /** Read locks have no conditions: a condition needs an exclusive holder. */
        public Condition newCondition() {
            throw new UnsupportedOperationException();
        }

        public String toString() {
            return super.toString() + "[Read locks = " + Sync.reads(sync.getState()) + "]";
        }
    }

    public static class WriteLock implements Lock, java.io.Serializable {
        private static final long serialVersionUID = -4992448646407690164L;
        private final Sync sync;

        protected WriteLock(ReentrantReadWriteLock lock) {
            sync = lock.sync;
        }

        public void lock() {
            sync.acquire(1);
        }

        public void lockInterruptibly() throws InterruptedException {
            sync.acquireInterruptibly(1);
        }

        public boolean tryLock() {
            return sync.takeWrite(1, false);
        }

        public boolean tryLock(long timeout, TimeUnit unit) throws InterruptedException {
            return sync.tryAcquireNanos(1, unit.toNanos(timeout));
        }

        public void unlock() {
            sync.release(1);
        }

        public Condition newCondition() {
            return sync.new ConditionObject();
        }

        public boolean isHeldByCurrentThread() {
            return sync.isHeldExclusively();
        }

        public int getHoldCount() {
            return sync.isHeldExclusively() ? Sync.writes(sync.getState()) : 0;
        }

        public String toString() {
            Thread o = sync.owner();
            return super.toString() + (o == null ? "[Unlocked]" : "[Locked by thread " + o.getName() + "]");
        }
    }

    public final boolean isFair() {
        return sync.fair;
    }

    protected Thread getOwner() {
        return sync.owner();
    }

    public int getReadLockCount() {
        return Sync.reads(sync.getState());
    }

    public boolean isWriteLocked() {
        return Sync.writes(sync.getState()) != 0;
    }

    public boolean isWriteLockedByCurrentThread() {
        return sync.isHeldExclusively();
    }

    public int getWriteHoldCount() {
        return writerLock.getHoldCount();
    }

    public int getReadHoldCount() {
        return sync.readHoldCount();
    }

    protected Collection<Thread> getQueuedWriterThreads() {
        return sync.getExclusiveQueuedThreads();
    }

    protected Collection<Thread> getQueuedReaderThreads() {
        return sync.getSharedQueuedThreads();
    }

    public final boolean hasQueuedThreads() {
        return sync.hasQueuedThreads();
    }

    public final boolean hasQueuedThread(Thread thread) {
        return sync.isQueued(thread);
    }

    public final int getQueueLength() {
        return sync.getQueueLength();
    }

    protected Collection<Thread> getQueuedThreads() {
        return sync.getQueuedThreads();
    }

    public boolean hasWaiters(Condition condition) {
        return sync.hasWaiters(ReentrantLock.asCondition(condition));
    }

    public int getWaitQueueLength(Condition condition) {
        return sync.getWaitQueueLength(ReentrantLock.asCondition(condition));
    }

    protected Collection<Thread> getWaitingThreads(Condition condition) {
        return sync.getWaitingThreads(ReentrantLock.asCondition(condition));
    }

    public String toString() {
        int c = sync.getState();
        return super.toString() + "[Write locks = " + Sync.writes(c) + ", Read locks = " + Sync.reads(c) + "]";
    }
}
