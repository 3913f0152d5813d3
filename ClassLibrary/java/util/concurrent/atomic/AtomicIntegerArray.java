package java.util.concurrent.atomic;

import sun.misc.Unsafe;

/** An int array whose elements are updated atomically. */
public class AtomicIntegerArray implements java.io.Serializable {
    private static final long serialVersionUID = 2862133569453604235L;
    private static final Unsafe unsafe = Unsafe.getUnsafe();
    private static final int base = unsafe.arrayBaseOffset(int[].class);
    private static final int scale = unsafe.arrayIndexScale(int[].class);

    private final int[] array;

    public AtomicIntegerArray(int length) {
        array = new int[length];
    }

    public AtomicIntegerArray(int[] array) {
        if (array == null) {
            throw new NullPointerException();
        }
        this.array = (int[]) array.clone();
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

    public final int get(int i) {
        return unsafe.getIntVolatile(array, offset(i));
    }

    public final void set(int i, int newValue) {
        unsafe.putIntVolatile(array, offset(i), newValue);
    }

    public final void lazySet(int i, int newValue) {
        unsafe.putOrderedInt(array, offset(i), newValue);
    }

    public final int getAndSet(int i, int newValue) {
        long o = offset(i);
        while (true) {
            int current = unsafe.getIntVolatile(array, o);
            if (unsafe.compareAndSwapInt(array, o, current, newValue)) {
                return current;
            }
        }
    }

    public final boolean compareAndSet(int i, int expect, int update) {
        return unsafe.compareAndSwapInt(array, offset(i), expect, update);
    }

    public final boolean weakCompareAndSet(int i, int expect, int update) {
        return compareAndSet(i, expect, update);
    }

    public final int getAndIncrement(int i) {
        return getAndAdd(i, 1);
    }

    public final int getAndDecrement(int i) {
        return getAndAdd(i, -1);
    }

    public final int getAndAdd(int i, int delta) {
        long o = offset(i);
        while (true) {
            int current = unsafe.getIntVolatile(array, o);
            if (unsafe.compareAndSwapInt(array, o, current, current + delta)) {
                return current;
            }
        }
    }

    public final int incrementAndGet(int i) {
        return getAndAdd(i, 1) + 1;
    }

    public final int decrementAndGet(int i) {
        return getAndAdd(i, -1) - 1;
    }

    public final int addAndGet(int i, int delta) {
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
