package java.util.concurrent.atomic;

import java.lang.reflect.Field;
import sun.misc.Unsafe;

/** Atomic updates of a volatile reference field of objects of one class, through reflection. */
public abstract class AtomicReferenceFieldUpdater<T, V> {
    /**
     * An updater of the named volatile field of type vclass that tclass declares:
     * RuntimeException when there is none, ClassCastException when its type differs,
     * IllegalArgumentException when it is not volatile.
     */
    public static <U, W> AtomicReferenceFieldUpdater<U, W> newUpdater(Class<U> tclass, Class<W> vclass,
                                                                    String fieldName) {
        return new Impl<U, W>(tclass, vclass, fieldName);
    }

    protected AtomicReferenceFieldUpdater() {
    }

    public abstract boolean compareAndSet(T obj, V expect, V update);

    public abstract boolean weakCompareAndSet(T obj, V expect, V update);

    public abstract void set(T obj, V newValue);

    public abstract void lazySet(T obj, V newValue);

    public abstract V get(T obj);

    public V getAndSet(T obj, V newValue) {
        while (true) {
            V current = get(obj);
            if (compareAndSet(obj, current, newValue)) {
                return current;
            }
        }
    }

    private static final class Impl<T, V> extends AtomicReferenceFieldUpdater<T, V> {
        private static final Unsafe unsafe = Unsafe.getUnsafe();
        private final Class<T> tclass;
        private final Class<V> vclass;
        private final long offset;

        Impl(Class<T> tclass, Class<V> vclass, String fieldName) {
            Field f = Fields.updaterField(tclass, fieldName, null, null);
            if (f.getType() != vclass) {
                throw new ClassCastException();
            }
            this.tclass = tclass;
            this.vclass = vclass;
            this.offset = unsafe.objectFieldOffset(f);
        }

        private Object checked(T obj) {
            if (!tclass.isInstance(obj)) {
                throw new ClassCastException();
            }
            return obj;
        }

        private V checkedValue(V value) {
            if (value != null && !vclass.isInstance(value)) {
                throw new ClassCastException();
            }
            return value;
        }

        public boolean compareAndSet(T obj, V expect, V update) {
            return unsafe.compareAndSwapObject(checked(obj), offset, expect, checkedValue(update));
        }

        public boolean weakCompareAndSet(T obj, V expect, V update) {
            return compareAndSet(obj, expect, update);
        }

        public void set(T obj, V newValue) {
            unsafe.putObjectVolatile(checked(obj), offset, checkedValue(newValue));
        }

        public void lazySet(T obj, V newValue) {
            unsafe.putOrderedObject(checked(obj), offset, checkedValue(newValue));
        }

        @SuppressWarnings("unchecked")
        public V get(T obj) {
            return (V) unsafe.getObjectVolatile(checked(obj), offset);
        }
    }
}
