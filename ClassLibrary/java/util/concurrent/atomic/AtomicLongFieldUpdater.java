package java.util.concurrent.atomic;

import java.lang.reflect.Field;
import sun.misc.Unsafe;

/** Atomic updates of a volatile long field of objects of one class, through reflection. */
public abstract class AtomicLongFieldUpdater<T> {
    /**
     * An updater of the named volatile long field that tclass declares: RuntimeException
     * when there is none, IllegalArgumentException when it is not a volatile long.
     */
    public static <U> AtomicLongFieldUpdater<U> newUpdater(Class<U> tclass, String fieldName) {
        return new Impl<U>(tclass, fieldName);
    }

    protected AtomicLongFieldUpdater() {
    }

    public abstract boolean compareAndSet(T obj, long expect, long update);

    public abstract boolean weakCompareAndSet(T obj, long expect, long update);

    public abstract void set(T obj, long newValue);

    public abstract void lazySet(T obj, long newValue);

    public abstract long get(T obj);

    public long getAndSet(T obj, long newValue) {
        while (true) {
            long current = get(obj);
            if (compareAndSet(obj, current, newValue)) {
                return current;
            }
        }
    }

    public long getAndIncrement(T obj) {
        return getAndAdd(obj, 1);
    }

    public long getAndDecrement(T obj) {
        return getAndAdd(obj, -1);
    }

    public long getAndAdd(T obj, long delta) {
        while (true) {
            long current = get(obj);
            if (compareAndSet(obj, current, current + delta)) {
                return current;
            }
        }
    }

    public long incrementAndGet(T obj) {
        return getAndAdd(obj, 1) + 1;
    }

    public long decrementAndGet(T obj) {
        return getAndAdd(obj, -1) - 1;
    }

    public long addAndGet(T obj, long delta) {
        return getAndAdd(obj, delta) + delta;
    }

    private static final class Impl<T> extends AtomicLongFieldUpdater<T> {
        private static final Unsafe unsafe = Unsafe.getUnsafe();
        private final Class<T> tclass;
        private final long offset;

        Impl(Class<T> tclass, String fieldName) {
            Field f = Fields.updaterField(tclass, fieldName, long.class, "Must be long type");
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

        public boolean compareAndSet(T obj, long expect, long update) {
            return unsafe.compareAndSwapLong(checked(obj), offset, expect, update);
        }

        public boolean weakCompareAndSet(T obj, long expect, long update) {
            return compareAndSet(obj, expect, update);
        }

        public void set(T obj, long newValue) {
            unsafe.putLongVolatile(checked(obj), offset, newValue);
        }

        public void lazySet(T obj, long newValue) {
            unsafe.putOrderedLong(checked(obj), offset, newValue);
        }

        public long get(T obj) {
            return unsafe.getLongVolatile(checked(obj), offset);
        }
    }
}
