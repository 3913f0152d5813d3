package sun.misc;

import java.lang.reflect.Field;

/**
 * Direct access to fields and array elements by offset, for the class library's own
 * concurrency classes: compare-and-swap by one locked instruction, volatile and ordered
 * reads and writes. Only code of the boot class path may have the instance; every
 * offset is checked against the object it is used on.
 */
public final class Unsafe {
    private static final Unsafe theUnsafe = new Unsafe();

    private Unsafe() {
    }

    /** The instance; SecurityException for code outside the boot class path. */
    public static Unsafe getUnsafe() {
        checkCaller();
        return theUnsafe;
    }

    private static native void checkCaller();

    /** The byte offset of an instance field; 0 for a static field. */
    public native long objectFieldOffset(Field f);

    /** The offset of element 0 of arrays of the class; 0 for a class that is not an array class. */
    public native int arrayBaseOffset(Class<?> arrayClass);

    /** The bytes of one element of arrays of the class; 0 for a class that is not an array class. */
    public native int arrayIndexScale(Class<?> arrayClass);

    public final native boolean compareAndSwapInt(Object o, long offset, int expected, int x);

    public final native boolean compareAndSwapLong(Object o, long offset, long expected, long x);

    public final native boolean compareAndSwapObject(Object o, long offset, Object expected, Object x);

    public native int getIntVolatile(Object o, long offset);

    public native void putIntVolatile(Object o, long offset, int x);

    public native void putOrderedInt(Object o, long offset, int x);

    public native long getLong(Object o, long offset);

    public native long getLongVolatile(Object o, long offset);

    public native void putLong(Object o, long offset, long x);

    public native void putLongVolatile(Object o, long offset, long x);

    public native void putOrderedLong(Object o, long offset, long x);

    public native Object getObject(Object o, long offset);

    public native Object getObjectVolatile(Object o, long offset);

    public native void putObject(Object o, long offset, Object x);

    public native void putObjectVolatile(Object o, long offset, Object x);

    public native void putOrderedObject(Object o, long offset, Object x);
}
