package java.lang.reflect;

/**
 * A reflected field. The virtual machine makes these objects and fills their fields:
 * nativeref is its field record and nativeoffset the field's index in its class.
 */
public final class Field extends AccessibleObject implements Member {
    private Class<?> declaringClass;
    private int modifiers;
    private Class<?> type;
    private String name;
    private int nativeref;
    private int nativeoffset;
    /** The field's annotations, made on first request. */
    private transient java.lang.annotation.Annotation[] declaredAnnotations;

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

    public native boolean getBoolean(Object obj) throws IllegalAccessException;

    public native byte getByte(Object obj) throws IllegalAccessException;

    public native char getChar(Object obj) throws IllegalAccessException;

    public native short getShort(Object obj) throws IllegalAccessException;

    public native int getInt(Object obj) throws IllegalAccessException;

    public native long getLong(Object obj) throws IllegalAccessException;

    public native float getFloat(Object obj) throws IllegalAccessException;

    public native double getDouble(Object obj) throws IllegalAccessException;

    public native void setBoolean(Object obj, boolean value) throws IllegalAccessException;

    public native void setByte(Object obj, byte value) throws IllegalAccessException;

    public native void setChar(Object obj, char value) throws IllegalAccessException;

    public native void setShort(Object obj, short value) throws IllegalAccessException;

    public native void setInt(Object obj, int value) throws IllegalAccessException;

    public native void setLong(Object obj, long value) throws IllegalAccessException;

    public native void setFloat(Object obj, float value) throws IllegalAccessException;

    public native void setDouble(Object obj, double value) throws IllegalAccessException;

    private native String getSignatureAttribute();

    private native java.lang.annotation.Annotation[] getDeclaredAnnotationsImpl();

    public java.lang.annotation.Annotation[] getDeclaredAnnotations() {
        return copy(declared());
    }

    public <T extends java.lang.annotation.Annotation> T getAnnotation(Class<T> annotationClass) {
        return find(declared(), annotationClass);
    }

    private synchronized java.lang.annotation.Annotation[] declared() {
        if (declaredAnnotations == null) {
            java.lang.annotation.Annotation[] a = getDeclaredAnnotationsImpl();
            declaredAnnotations = a != null ? a : NO_ANNOTATIONS;
        }
        return declaredAnnotations;
    }

    public boolean isSynthetic() {
        return (modifiers & 0x1000) != 0;
    }

    public boolean isEnumConstant() {
        return (modifiers & 0x4000) != 0;
    }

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
        return Method.prefix(modifiers & 0xDF) + type.getName() + " " + declaringClass.getName() + "." + name;
    }
}
