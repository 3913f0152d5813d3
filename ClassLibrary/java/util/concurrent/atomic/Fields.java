package java.util.concurrent.atomic;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import sun.misc.Unsafe;

/** Field offsets for the atomic classes and their updaters. */
final class Fields {
    private Fields() {
    }

    static final Unsafe unsafe = Unsafe.getUnsafe();

    /** The offset of a field the class declares itself. */
    static long offset(Class<?> c, String name) {
        try {
            return unsafe.objectFieldOffset(c.getDeclaredField(name));
        } catch (NoSuchFieldException e) {
            throw new Error(e);
        }
    }

    /**
     * The volatile instance field of the updater's class and type, as newUpdater finds it:
     * RuntimeException for a missing field, IllegalArgumentException for a field of another
     * type or one that is not volatile.
     */
    static Field updaterField(Class<?> c, String name, Class<?> type, String typeMessage) {
        Field f;
        try {
            f = c.getDeclaredField(name);
        } catch (NoSuchFieldException e) {
            throw new RuntimeException(e);
        }
        if (type != null && f.getType() != type) {
            throw new IllegalArgumentException(typeMessage);
        }
        int modifiers = f.getModifiers();
        if (!Modifier.isVolatile(modifiers)) {
            throw new IllegalArgumentException("Must be volatile type");
        }
        if (Modifier.isStatic(modifiers)) {
            throw new IllegalArgumentException();
        }
        return f;
    }
}
