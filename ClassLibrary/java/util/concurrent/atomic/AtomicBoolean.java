package java.util.concurrent.atomic;

import sun.misc.Unsafe;

/** A boolean updated atomically, kept as an int 0 or 1. */
public class AtomicBoolean implements java.io.Serializable {
    private static final long serialVersionUID = 4654671469794556979L;
    private static final Unsafe unsafe = Unsafe.getUnsafe();
    private static final long valueOffset = Fields.offset(AtomicBoolean.class, "value");

    private volatile int value;

    public AtomicBoolean(boolean initialValue) {
        value = initialValue ? 1 : 0;
    }

    public AtomicBoolean() {
    }

    public final boolean get() {
        return value != 0;
    }

    public final boolean compareAndSet(boolean expect, boolean update) {
        return unsafe.compareAndSwapInt(this, valueOffset, expect ? 1 : 0, update ? 1 : 0);
    }

    public boolean weakCompareAndSet(boolean expect, boolean update) {
        return compareAndSet(expect, update);
    }

    public final void set(boolean newValue) {
        value = newValue ? 1 : 0;
    }

    public final void lazySet(boolean newValue) {
        unsafe.putOrderedInt(this, valueOffset, newValue ? 1 : 0);
    }

    public final boolean getAndSet(boolean newValue) {
        while (true) {
            boolean current = get();
            if (compareAndSet(current, newValue)) {
                return current;
            }
        }
    }

    public String toString() {
        return Boolean.toString(get());
    }
}
