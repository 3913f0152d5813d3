package java.lang.reflect;

/**
 * A reflected constructor, made and filled by the virtual machine: nativeref is its
 * method record and nativeoffset the constructor's index in its class's methods.
 */
public final class Constructor<T> extends AccessibleObject implements Member {
    private Class<T> declaringClass;
    private int modifiers;
    private Class<?>[] parameterTypes;
    private Class<?>[] exceptionTypes;
    private int nativeref;
    private int nativeoffset;
    /** The constructor's annotations, made on first request. */
    private transient java.lang.annotation.Annotation[] declaredAnnotations;

    private Constructor() {
    }

    public Class<T> getDeclaringClass() {
        return declaringClass;
    }

    public String getName() {
        return declaringClass.getName();
    }

    public int getModifiers() {
        return modifiers;
    }

    public Class<?>[] getParameterTypes() {
        return Method.copy(parameterTypes);
    }

    public Class<?>[] getExceptionTypes() {
        return Method.copy(exceptionTypes);
    }

    public native T newInstance(Object... args)
            throws InstantiationException, IllegalAccessException, InvocationTargetException;

    private native String getSignatureAttribute();

    private native java.lang.annotation.Annotation[] getDeclaredAnnotationsImpl();

    private native java.lang.annotation.Annotation[][] getParameterAnnotationsImpl();

    public java.lang.annotation.Annotation[] getDeclaredAnnotations() {
        return copy(declared());
    }

    public <A extends java.lang.annotation.Annotation> A getAnnotation(Class<A> annotationClass) {
        return find(declared(), annotationClass);
    }

    private synchronized java.lang.annotation.Annotation[] declared() {
        if (declaredAnnotations == null) {
            java.lang.annotation.Annotation[] a = getDeclaredAnnotationsImpl();
            declaredAnnotations = a != null ? a : NO_ANNOTATIONS;
        }
        return declaredAnnotations;
    }

    public java.lang.annotation.Annotation[][] getParameterAnnotations() {
        return parameterAnnotations(getParameterAnnotationsImpl(), parameterTypes.length);
    }

    public boolean isSynthetic() {
        return (modifiers & 0x1000) != 0;
    }

    public boolean isVarArgs() {
        return (modifiers & 0x0080) != 0;
    }

    public boolean equals(Object o) {
        if (!(o instanceof Constructor)) {
            return false;
        }
        Constructor<?> c = (Constructor<?>) o;
        return c.declaringClass == declaringClass && Method.sameTypes(c.parameterTypes, parameterTypes);
    }

    public int hashCode() {
        return declaringClass.getName().hashCode();
    }

    public String toString() {
        return Method.prefix(modifiers & 0x7) + declaringClass.getName() + Method.parameterList(parameterTypes);
    }
}
