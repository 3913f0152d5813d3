package java.util.concurrent.atomic;

import sun.misc.Unsafe;

/** A long array whose elements are updated atomically. */
public class AtomicLongArray implements java.io.Serializable {
    private static final long serialVersionUID = -2308431214976778248L;
    private static final Unsafe unsafe = Unsafe.getUnsafe();
    private static final int base = unsafe.arrayBaseOffset(long[].class);
    private static final int scale = unsafe.arrayIndexScale(long[].class);

    private final long[] array;

    public AtomicLongArray(int length) {
        array = new long[length];
    }

    public AtomicLongArray(long[] array) {
        if (array == null) {
            throw new NullPointerException();
        }
        this.array = (long[]) array.clone();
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

    public final long get(int i) {
        return unsafe.getLongVolatile(array, offset(i));
    }

    public final void set(int i, long newValue) {
        unsafe.putLongVolatile(array, offset(i), newValue);
    }

    public final void lazySet(int i, long newValue) {
        unsafe.putOrderedLong(array, offset(i), newValue);
    }

    public final long getAndSet(int i, long newValue) {
        long o = offset(i);
        while (true) {
            long current = unsafe.getLongVolatile(array, o);
            if (unsafe.compareAndSwapLong(array, o, current, newValue)) {
                return current;
            }
        }
    }

    public final boolean compareAndSet(int i, long expect, long update) {
        return unsafe.compareAndSwapLong(array, offset(i), expect, update);
    }

    public final boolean weakCompareAndSet(int i, long expect, long update) {
        return compareAndSet(i, expect, update);
    }

    public final long getAndIncrement(int i) {
        return getAndAdd(i, 1);
    }

    public final long getAndDecrement(int i) {
        return getAndAdd(i, -1);
    }

    public final long getAndAdd(int i, long delta) {
        long o = offset(i);
        while (true) {
            long current = unsafe.getLongVolatile(array, o);
            if (unsafe.compareAndSwapLong(array, o, current, current + delta)) {
                return current;
            }
        }
    }

    public final long incrementAndGet(int i) {
        return getAndAdd(i, 1) + 1;
    }

    public final long decrementAndGet(int i) {
        return getAndAdd(i, -1) - 1;
    }

    public final long addAndGet(int i, long delta) {
        return getAndAdd(i, delta) + delta;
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
