package java.lang.ref;

/**
 * A reference object. The collector owns most of its fields: target holds the referent
 * as a raw word that does not keep it alive (0 once cleared), link chains the references
 * the collector has discovered, and state is the collector's word (1, 2 or 3 as it moves
 * the reference through discovery, clearing and enqueueing). queue, queued and mNext
 * belong to the reference queue.
 */
public abstract class Reference<T> {
    int target;
    int link;
    Reference<?> mNext;
    int state;
    ReferenceQueue<? super T> queue;
    boolean queued;

    Reference(T referent) {
        this(referent, null);
    }

    Reference(T referent, ReferenceQueue<? super T> queue) {
        this.queue = queue;
        setReferent(referent);
    }

    /** Stores the referent in target as the collector expects it. */
    private native void setReferent(T referent);

    /** The referent, or null once the collector or clear has cleared it. */
    public native T get();

    public void clear() {
        target = 0;
    }

    public boolean isEnqueued() {
        synchronized (this) {
            return queued;
        }
    }

    public boolean enqueue() {
        ReferenceQueue<? super T> q = queue;
        return q != null && q.enqueue(this);
    }
}
