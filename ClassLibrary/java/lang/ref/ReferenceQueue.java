package java.lang.ref;

/**
 * The queue the collector appends cleared references to. References are chained through
 * their mNext fields from mHead; waiters sleep on mWaitNotify.
 */
public class ReferenceQueue<T> {
    private Reference<? extends T> mHead;
    private final Object mWaitNotify = new Object();

    public ReferenceQueue() {
    }

    /** Appends r unless it was queued before; true when it was added now. */
    boolean enqueue(Reference<?> r) {
        synchronized (mWaitNotify) {
            synchronized (r) {
                if (r.queued) {
                    return false;
                }
                r.queued = true;
            }
            @SuppressWarnings("unchecked")
            Reference<? extends T> added = (Reference<? extends T>) r;
            added.mNext = mHead == null ? added : mHead;
            mHead = added;
            mWaitNotify.notifyAll();
            return true;
        }
    }

    public Reference<? extends T> poll() {
        synchronized (mWaitNotify) {
            return take();
        }
    }

    public Reference<? extends T> remove() throws InterruptedException {
        return remove(0);
    }

    public Reference<? extends T> remove(long timeout) throws InterruptedException {
        if (timeout < 0) {
            throw new IllegalArgumentException("negative timeout");
        }
        synchronized (mWaitNotify) {
            Reference<? extends T> r = take();
            if (r != null) {
                return r;
            }
            long deadline = timeout == 0 ? 0 : System.currentTimeMillis() + timeout;
            while (true) {
                long wait = 0;
                if (deadline != 0) {
                    wait = deadline - System.currentTimeMillis();
                    if (wait <= 0) {
                        return null;
                    }
                }
                mWaitNotify.wait(wait);
                r = take();
                if (r != null) {
                    return r;
                }
            }
        }
    }

    /** Unlinks the head; a reference whose mNext is itself is the last one. */
    private Reference<? extends T> take() {
        Reference<? extends T> r = mHead;
        if (r != null) {
            @SuppressWarnings("unchecked")
            Reference<? extends T> next = (Reference<? extends T>) r.mNext;
            mHead = next == r ? null : next;
            r.mNext = null;
            r.queue = null;
            synchronized (r) {
                r.queued = false;
            }
        }
        return r;
    }
}
