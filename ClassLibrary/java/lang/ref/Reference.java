package java.lang.ref;

/**
 * A reference object. target holds the referent as a raw word, so that the collector
 * does not see it as a reference; link chains the references the collector discovers
 * while it marks; state is the collector's word (0 while the referent is valid, 1 while
 * it waits for the referent's finalizer, 2 once the collector queued the reference, 3 once
 * it cleared it without a queue). queue, queued and mNext belong to the reference queue.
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
        setTarget(referent, queue);
    }

    /** Stores the referent in target and the queue in queue. */
    private native void setTarget(Object referent, ReferenceQueue<? super T> queue);

    /** The referent, or null once the collector has processed the reference. */
    private native Object getTarget();

    @SuppressWarnings("unchecked")
    public T get() {
        return (T) getTarget();
    }

    public void clear() {
        target = 0;
    }

    public boolean isEnqueued() {
        return queued;
    }

    public boolean enqueue() {
        ReferenceQueue<? super T> q = queue;
        return q != null && q.enqueue(this);
    }
}
