package java.lang.ref;

/** A reference whose referent is never handed out; it only reports, through its queue, that the referent is gone. */
public class PhantomReference<T> extends Reference<T> {
    public PhantomReference(T referent, ReferenceQueue<? super T> queue) {
        super(referent, queue);
    }

    public T get() {
        return null;
    }
}
