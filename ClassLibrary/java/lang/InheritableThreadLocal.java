package java.lang;

/**
 * A thread local whose values a new thread takes over from the thread that creates it,
 * each passed through childValue when the new Thread object is made.
 */
public class InheritableThreadLocal<T> extends ThreadLocal<T> {
    public InheritableThreadLocal() {
    }

    /** The child's value for the parent's; the same value unless overridden. */
    protected T childValue(T parentValue) {
        return parentValue;
    }

    @SuppressWarnings("unchecked")
    final Object childValueOf(Object parentValue) {
        return childValue((T) parentValue);
    }

    ThreadLocal.Values valuesOf(Thread thread) {
        return thread.inheritableThreadLocals;
    }

    ThreadLocal.Values valuesFor(Thread thread) {
        ThreadLocal.Values values = thread.inheritableThreadLocals;
        if (values == null) {
            values = new ThreadLocal.Values();
            thread.inheritableThreadLocals = values;
        }
        return values;
    }
}
