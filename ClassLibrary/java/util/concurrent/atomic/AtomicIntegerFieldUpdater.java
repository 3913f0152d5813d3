package java.util.concurrent.atomic;

import java.lang.reflect.Field;
import sun.misc.Unsafe;

/** Atomic updates of a volatile int field of objects of one class, through reflection. */
public abstract class AtomicIntegerFieldUpdater<T> {
    /**
     * An updater of the named volatile int field that tclass declares: RuntimeException
     * when there is none, IllegalArgumentException when it is not a volatile int.
     */
    public static <U> AtomicIntegerFieldUpdater<U> newUpdater(Class<U> tclass, String fieldName) {
        return new Impl<U>(tclass, fieldName);
    }

    protected AtomicIntegerFieldUpdater() {
    }

    public abstract boolean compareAndSet(T obj, int expect, int update);

    public abstract boolean weakCompareAndSet(T obj, int expect, int update);

    public abstract void set(T obj, int newValue);

    public abstract void lazySet(T obj, int newValue);

    public abstract int get(T obj);

    public int getAndSet(T obj, int newValue) {
        while (true) {
            int current = get(obj);
            if (compareAndSet(obj, current, newValue)) {
                return current;
            }
        }
    }

    public int getAndIncrement(T obj) {
        return getAndAdd(obj, 1);
    }

    public int getAndDecrement(T obj) {
        return getAndAdd(obj, -1);
    }

    public int getAndAdd(T obj, int delta) {
        while (true) {
            int current = get(obj);
            if (compareAndSet(obj, current, current + delta)) {
                return current;
            }
        }
    }

    public int incrementAndGet(T obj) {
        return getAndAdd(obj, 1) + 1;
    }

    public int decrementAndGet(T obj) {
        return getAndAdd(obj, -1) - 1;
    }

    public int addAndGet(T obj, int delta) {
        return getAndAdd(obj, delta) + delta;
    }

    private static final class Impl<T> extends AtomicIntegerFieldUpdater<T> {
        private static final Unsafe unsafe = Unsafe.getUnsafe();
        private final Class<T> tclass;
        private final long offset;

        Impl(Class<T> tclass, String fieldName) {
            Field f = Fields.updaterField(tclass, fieldName, int.class, "Must be integer type");
            this.tclass = tclass;
            this.offset = unsafe.objectFieldOffset(f);
        }

        /** The object, or ClassCastException when it is not of the updater's class. */
        private Object checked(T obj) {
            if (!tclass.isInstance(obj)) {
                throw new ClassCastException();
            }
            return obj;
        }

        public boolean compareAndSet(T obj, int expect, int update) {
            return unsafe.compareAndSwapInt(checked(obj), offset, expect, update);
        }

        public boolean weakCompareAndSet(T obj, int expect, int update) {
            return compareAndSet(obj, expect, update);
        }

        public void set(T obj, int newValue) {
            unsafe.putIntVolatile(checked(obj), offset, newValue);
        }

        public void lazySet(T obj, int newValue) {
            unsafe.putOrderedInt(checked(obj), offset, newValue);
        }

        public int get(T obj) {
            return unsafe.getIntVolatile(checked(obj), offset);
        }
    }
}
