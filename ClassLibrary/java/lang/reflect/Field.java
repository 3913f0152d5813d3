package java.lang.reflect;

/**
 * A reflected field. The virtual machine makes these objects and fills their fields:
 * nativeref is its field record and nativeoffset the field's offset or static address.
 */
public final class Field extends AccessibleObject implements Member {
    private Class<?> declaringClass;
    private int modifiers;
    private Class<?> type;
    private String name;
    private int nativeref;
    private int nativeoffset;

    private Field() {
    }

    public Class<?> getDeclaringClass() {
        return declaringClass;
    }

    public String getName() {
        return name;
    }

    public int getModifiers() {
        return modifiers;
    }

    public Class<?> getType() {
        return type;
    }

    public native Object get(Object obj) throws IllegalAccessException;

    public native void set(Object obj, Object value) throws IllegalAccessException;

    public boolean equals(Object o) {
        if (!(o instanceof Field)) {
            return false;
        }
        Field f = (Field) o;
        return f.declaringClass == declaringClass && f.name.equals(name) && f.type == type;
    }

    public int hashCode() {
        return declaringClass.getName().hashCode() ^ name.hashCode();
    }

    public String toString() {
        return type.getName() + " " + declaringClass.getName() + "." + name;
    }
}
