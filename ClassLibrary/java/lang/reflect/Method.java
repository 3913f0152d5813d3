package java.lang.reflect;

/**
 * A reflected method, made and filled by the virtual machine: nativeref is its method
 * record and nativeoffset the method's index in its class.
 */
public final class Method extends AccessibleObject implements Member {
    private Class<?> declaringClass;
    private int modifiers;
    private Class<?> returnType;
    private String name;
    private Class<?>[] parameterTypes;
    private Class<?>[] exceptionTypes;
    private int nativeref;
    private int nativeoffset;
    /** The method's annotations, made on first request. */
    private transient java.lang.annotation.Annotation[] declaredAnnotations;

    private Method() {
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

    public Class<?> getReturnType() {
        return returnType;
    }

    public Class<?>[] getParameterTypes() {
        return copy(parameterTypes);
    }

    public Class<?>[] getExceptionTypes() {
        return copy(exceptionTypes);
    }

    public native Object invoke(Object obj, Object... args)
            throws IllegalAccessException, IllegalArgumentException, InvocationTargetException;

    static Class<?>[] copy(Class<?>[] types) {
        Class<?>[] c = new Class<?>[types.length];
        System.arraycopy(types, 0, c, 0, types.length);
        return c;
    }

    static boolean sameTypes(Class<?>[] a, Class<?>[] b) {
        if (a.length != b.length) {
            return false;
        }
        for (int i = 0; i < a.length; i++) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    /** The names of the modifiers followed by a space, or nothing. */
    static String prefix(int mod) {
        String text = Modifier.toString(mod);
        return text.length() == 0 ? text : text + " ";
    }

    static String parameterList(Class<?>[] types) {
        StringBuilder b = new StringBuilder("(");
        for (int i = 0; i < types.length; i++) {
            if (i > 0) {
                b.append(',');
            }
            b.append(types[i].getName());
        }
        return b.append(')').toString();
    }

    private native String getSignatureAttribute();

    private native java.lang.annotation.Annotation[] getDeclaredAnnotationsImpl();

    private native java.lang.annotation.Annotation[][] getParameterAnnotationsImpl();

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

    public java.lang.annotation.Annotation[][] getParameterAnnotations() {
        return parameterAnnotations(getParameterAnnotationsImpl(), parameterTypes.length);
    }

    private native Object getDefaultValueImpl();

    /** The default of an annotation element; null for other methods. */
    public Object getDefaultValue() {
        return getDefaultValueImpl();
    }

    public boolean isSynthetic() {
        return (modifiers & 0x1000) != 0;
    }

    public boolean isBridge() {
        return (modifiers & 0x0040) != 0;
    }

    public boolean isVarArgs() {
        return (modifiers & 0x0080) != 0;
    }

    public boolean equals(Object o) {
        if (!(o instanceof Method)) {
            return false;
        }
        Method m = (Method) o;
        return m.declaringClass == declaringClass && m.name.equals(name) && m.returnType == returnType
                && sameTypes(m.parameterTypes, parameterTypes);
    }

    public int hashCode() {
        return declaringClass.getName().hashCode() ^ name.hashCode();
    }

    public String toString() {
        return prefix(modifiers & 0xD3F) + returnType.getName() + " " + declaringClass.getName() + "." + name
                + parameterList(parameterTypes);
    }
}
