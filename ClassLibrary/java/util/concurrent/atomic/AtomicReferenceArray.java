package java.util.concurrent.atomic;

import sun.misc.Unsafe;

/** An array of references whose elements are updated atomically. */
public class AtomicReferenceArray<E> implements java.io.Serializable {
    private static final long serialVersionUID = -6209656149925076980L;
    private static final Unsafe unsafe = Unsafe.getUnsafe();
    private static final int base = unsafe.arrayBaseOffset(Object[].class);
    private static final int scale = unsafe.arrayIndexScale(Object[].class);

    private final Object[] array;

    public AtomicReferenceArray(int length) {
        array = new Object[length];
    }

    public AtomicReferenceArray(E[] array) {
        if (array == null) {
            throw new NullPointerException();
        }
        this.array = new Object[array.length];
        System.arraycopy(array, 0, this.array, 0, array.length);
    }

    private long offset(int i) {
        if (i < 0 || i >= array.length) {
            throw new ArrayIndexOutOfBoundsException("index " + i);
        }
        return base + (long) i * scale;
    }

    public final int length() {
        return array.length;
    }

    @SuppressWarnings("unchecked")
    public final E get(int i) {
        return (E) unsafe.getObjectVolatile(array, offset(i));
    }

    public final void set(int i, E newValue) {
        unsafe.putObjectVolatile(array, offset(i), newValue);
    }

    public final void lazySet(int i, E newValue) {
        unsafe.putOrderedObject(array, offset(i), newValue);
    }

    @SuppressWarnings("unchecked")
    public final E getAndSet(int i, E newValue) {
        long o = offset(i);
        while (true) {
            Object current = unsafe.getObjectVolatile(array, o);
            if (unsafe.compareAndSwapObject(array, o, current, newValue)) {
                return (E) current;
            }
        }
    }

    public final boolean compareAndSet(int i, E expect, E update) {
        return unsafe.compareAndSwapObject(array, offset(i), expect, update);
    }

    public final boolean weakCompareAndSet(int i, E expect, E update) {
        return compareAndSet(i, expect, update);
    }

    public String toString() {
        if (array.length == 0) {
            return "[]";
        }
        StringBuilder sb = new StringBuilder("[");
        for (int i = 0; i < array.length; i++) {
            if (i > 0) {
                sb.append(", ");
            }
            sb.append(get(i));
        }
        return sb.append(']').toString();
    }
}
