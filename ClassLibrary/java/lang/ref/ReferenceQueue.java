package java.lang.ref;

/**
 * The queue the collector puts cleared references on. The references are chained through
 * their mNext fields from mHead, the most recently queued first; consumers wait on
 * mWaitNotify. The list natives take no lock: Java callers hold mWaitNotify's monitor,
 * and the collector only queues while every other thread is stopped.
 */
public class ReferenceQueue<T> {
    private Reference<? extends T> mHead;
    private final Object mWaitNotify = new Object();

    // A waiter re-reads the list at least this often: a reference the collector queued
    // while another thread held mWaitNotify is announced only after the world runs again.
    private static final long RECHECK_MILLIS = 200;

    public ReferenceQueue() {
    }

    /** Links r into queue unless it is queued already and wakes the waiters; true when linked now. */
    static native boolean enqueue(Reference<?> r, ReferenceQueue<?> queue);

    /** Unlinks the head of queue's list, or returns null when the list is empty. */
    static native Reference<?> dequeue(ReferenceQueue<?> queue);

    /** Queues r on this queue (Reference.enqueue); true when linked now. */
    boolean enqueue(Reference<?> r) {
        synchronized (mWaitNotify) {
            return enqueue(r, this);
        }
    }

    @SuppressWarnings("unchecked")
    private Reference<? extends T> take() {
        return (Reference<? extends T>) dequeue(this);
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
            long deadline = timeout == 0 ? 0 : System.currentTimeMillis() + timeout;
            while (true) {
                Reference<? extends T> r = take();
                if (r != null) {
                    return r;
                }
                long wait = RECHECK_MILLIS;
                if (deadline != 0) {
                    long left = deadline - System.currentTimeMillis();
                    if (left <= 0) {
                        return null;
                    }
                    if (left < wait) {
                        wait = left;
                    }
                }
                mWaitNotify.wait(wait);
            }
        }
    }
}
