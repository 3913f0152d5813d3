package java.lang;

import java.io.InputStream;
import java.lang.annotation.Annotation;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;

/**
 * The run-time view of a class. A Class object is the virtual machine's class record
 * itself, so every question about the class is a native that reads that record.
 */
public final class Class<T> implements java.io.Serializable {
    private static final long serialVersionUID = 3206093459760846163L;

    /** The protection domain every class of the boot class path shares; made on first need. */
    private static java.security.ProtectionDomain systemDomain;

    private Class() {
    }

    /**
     * Called by the virtual machine the first time a class's protection domain is asked
     * for while the class has none: the class gets the shared system domain.
     */
    private void createProtectionDomain() {
        java.security.ProtectionDomain domain;
        synchronized (Class.class) {
            if (systemDomain == null) {
                systemDomain = new java.security.ProtectionDomain(null, null);
            }
            domain = systemDomain;
        }
        try {
            setProtectionDomain(domain);
        } catch (IllegalArgumentException givenMeanwhile) {
            // another thread gave the class its domain first
        }
    }

    // ---- Natives of the class record.

    /** Loads (and, when asked, initialises) the class of that binary name through the loader. */
    static native Class<?> forNameNative(String name, boolean initialize, ClassLoader loader)
            throws ClassNotFoundException;

    /** The class loader of the caller of the method that calls this one. */
    static native ClassLoader getCallingClassLoader();

    /** The primitive class of the name ("int", "void", ...). */
    static native Class<?> getPrimitiveClass(String name);

    public native T newInstance() throws InstantiationException, IllegalAccessException;

    public native boolean isInstance(Object obj);

    public native boolean isAssignableFrom(Class<?> cls);

    public native boolean isInterface();

    public native boolean isArray();

    public native boolean isPrimitive();

    public native String getName();

    public native int getModifiers();

    /** The modifiers with the class-file bits that getModifiers leaves out. */
    native int getPrivateModifiers();

    private native ClassLoader nativeGetClassLoader();

    private native boolean nativeInBootclasspath();

    public native Class<? super T> getSuperclass();

    public native Class<?>[] getInterfaces();

    public native Class<?> getComponentType();

    public native Object[] getSigners();

    public native Class<?> getDeclaringClass();

    public native Class<?> getEnclosingClass();

    public native Constructor<?> getEnclosingConstructor();

    public native Method getEnclosingMethod();

    public native boolean isAnonymousClass();

    private native Class<?>[] nativeGetClasses();

    private native Class<?>[] nativeGetDeclaredClasses();

    private native Field[] nativeGetFields();

    private native Method[] nativeGetMethods();

    private native Constructor<?>[] nativeGetConstructors();

    private native Field[] nativeGetDeclaredFields();

    private native Method[] nativeGetDeclaredMethods();

    private native Constructor<?>[] nativeGetDeclaredConstructors();

    private native Field nativeGetField(String name) throws NoSuchFieldException;

    private native Method nativeGetMethod(String name, Class<?>[] parameterTypes) throws NoSuchMethodException;

    private native Constructor<T> nativeGetConstructor(Class<?>[] parameterTypes) throws NoSuchMethodException;

    private native Field nativeGetDeclaredField(String name) throws NoSuchFieldException;

    private native Method nativeGetDeclaredMethod(String name, Class<?>[] parameterTypes)
            throws NoSuchMethodException;

    private native Constructor<T> nativeGetDeclaredConstructor(Class<?>[] parameterTypes)
            throws NoSuchMethodException;

    private native java.security.ProtectionDomain getProtectionDomainNative();

    private native void setProtectionDomain(java.security.ProtectionDomain domain);

    private native String getSignatureAttribute();

    private native Annotation[] getDeclaredAnnotationsImpl();

    // ---- The API around them.

    public static Class<?> forName(String name) throws ClassNotFoundException {
        return forNameNative(name, true, null);
    }

    /**
     * The system class loader's classes live in the virtual machine without a loader
     * object: asked for by that loader, a class comes from the class search path and is
     * initialised only when asked, as the virtual machine does for its own loads.
     */
    public static Class<?> forName(String name, boolean initialize, ClassLoader loader)
            throws ClassNotFoundException {
        if (loader != null && loader == ClassLoader.getSystemClassLoader()) {
            return SystemClassLoader.classPathClass(name, initialize);
        }
        return forNameNative(name, initialize, loader);
    }

    /**
     * The defining loader: null for the boot class path and primitive types, the system
     * class loader for a class of the application class path (which the virtual machine
     * keeps without a loader object), an array's element class's loader for an array.
     */
    public ClassLoader getClassLoader() {
        ClassLoader loader = nativeGetClassLoader();
        if (loader != null || isPrimitive()) {
            return loader;
        }
        if (isArray()) {
            Class<?> element = getComponentType();
            while (element.isArray()) {
                element = element.getComponentType();
            }
            return element.getClassLoader();
        }
        return nativeInBootclasspath() ? null : ClassLoader.getSystemClassLoader();
    }

    public java.security.ProtectionDomain getProtectionDomain() {
        return getProtectionDomainNative();
    }

    public String getSimpleName() {
        if (isArray()) {
            return getComponentType().getSimpleName().concat("[]");
        }
        String name = getName();
        Class<?> enclosing = getEnclosingClass();
        if (enclosing == null) {
            return name.substring(name.lastIndexOf('.') + 1);
        }
        // A nested class is named "Outer$Inner", a local one "Outer$1Inner" and an
        // anonymous one "Outer$1": the simple name follows the '$' and the digits.
        String rest = name.substring(enclosing.getName().length());
        int i = 0;
        if (i < rest.length() && rest.charAt(i) == '$') {
            i++;
        }
        while (i < rest.length() && rest.charAt(i) >= '0' && rest.charAt(i) <= '9') {
            i++;
        }
        return rest.substring(i);
    }

    /** The name as source code writes it; null for local and anonymous classes and their arrays. */
    public String getCanonicalName() {
        if (isArray()) {
            String component = getComponentType().getCanonicalName();
            return component == null ? null : component.concat("[]");
        }
        if (isLocalClass() || isAnonymousClass()) {
            return null;
        }
        Class<?> outer = getDeclaringClass();
        if (outer == null) {
            return getName();
        }
        String outerName = outer.getCanonicalName();
        return outerName == null ? null : outerName + "." + getSimpleName();
    }

    public boolean isMemberClass() {
        return getDeclaringClass() != null;
    }

    public boolean isLocalClass() {
        return !isAnonymousClass() && getDeclaringClass() == null && getEnclosingClass() != null;
    }

    public boolean isEnum() {
        return (getModifiers() & 0x4000) != 0 && getSuperclass() == Enum.class;
    }

    public boolean isAnnotation() {
        return (getModifiers() & 0x2000) != 0;
    }

    public boolean isSynthetic() {
        return (getModifiers() & 0x1000) != 0;
    }

    /** The constants of an enum type in declaration order, or null for other classes. */
    @SuppressWarnings("unchecked")
    public T[] getEnumConstants() {
        if (!isEnum()) {
            return null;
        }
        try {
            Method values = getDeclaredMethod("values");
            // An enum nested in another package's class may be closed to this one.
            values.setAccessible(true);
            return (T[]) values.invoke(null);
        } catch (Exception e) {
            return null;
        }
    }

    @SuppressWarnings("unchecked")
    public T cast(Object obj) {
        if (obj != null && !isInstance(obj)) {
            throw new ClassCastException(obj.getClass().getName());
        }
        return (T) obj;
    }

    public Class<?>[] getClasses() {
        return nativeGetClasses();
    }

    public Class<?>[] getDeclaredClasses() {
        return nativeGetDeclaredClasses();
    }

    public Field[] getFields() {
        return nativeGetFields();
    }

    public Method[] getMethods() {
        return nativeGetMethods();
    }

    public Constructor<?>[] getConstructors() {
        return nativeGetConstructors();
    }

    public Field[] getDeclaredFields() {
        return nativeGetDeclaredFields();
    }

    public Method[] getDeclaredMethods() {
        return nativeGetDeclaredMethods();
    }

    public Constructor<?>[] getDeclaredConstructors() {
        return nativeGetDeclaredConstructors();
    }

    public Field getField(String name) throws NoSuchFieldException {
        return nativeGetField(name);
    }

    public Method getMethod(String name, Class<?>... parameterTypes) throws NoSuchMethodException {
        return nativeGetMethod(name, parameterTypes);
    }

    public Constructor<T> getConstructor(Class<?>... parameterTypes) throws NoSuchMethodException {
        return nativeGetConstructor(parameterTypes);
    }

    public Field getDeclaredField(String name) throws NoSuchFieldException {
        return nativeGetDeclaredField(name);
    }

    public Method getDeclaredMethod(String name, Class<?>... parameterTypes) throws NoSuchMethodException {
        return nativeGetDeclaredMethod(name, parameterTypes);
    }

    public Constructor<T> getDeclaredConstructor(Class<?>... parameterTypes) throws NoSuchMethodException {
        return nativeGetDeclaredConstructor(parameterTypes);
    }

    /** The class's own annotations, as a new array. */
    public Annotation[] getDeclaredAnnotations() {
        Annotation[] annotations = getDeclaredAnnotationsImpl();
        return annotations != null ? (Annotation[]) annotations.clone() : new Annotation[0];
    }

    /**
     * Its own annotations and those of its superclasses whose type is marked @Inherited:
     * the superclass's first, in their order, each replaced in place by an own annotation
     * of the same type; the other own annotations follow.
     */
    public Annotation[] getAnnotations() {
        Annotation[] own = getDeclaredAnnotationsImpl();
        Class<?> superclass = isInterface() ? null : getSuperclass();
        if (superclass == null) {
            return own != null ? (Annotation[]) own.clone() : new Annotation[0];
        }
        java.util.ArrayList<Annotation> all = new java.util.ArrayList<Annotation>();
        Annotation[] inherited = superclass.getAnnotations();
        for (int i = 0; i < inherited.length; i++) {
            if (inherited[i].annotationType().isAnnotationPresent(java.lang.annotation.Inherited.class)) {
                all.add(inherited[i]);
            }
        }
        if (own != null) {
            for (int i = 0; i < own.length; i++) {
                int at = indexOfType(all, own[i].annotationType());
                if (at >= 0) {
                    all.set(at, own[i]);
                } else {
                    all.add(own[i]);
                }
            }
        }
        return all.toArray(new Annotation[all.size()]);
    }

    private static int indexOfType(java.util.ArrayList<Annotation> all, Class<?> type) {
        for (int i = 0; i < all.size(); i++) {
            if (all.get(i).annotationType() == type) {
                return i;
            }
        }
        return -1;
    }

    /** The annotation of that type, its own or inherited; null when there is none. */
    @SuppressWarnings("unchecked")
    public <A extends Annotation> A getAnnotation(Class<A> annotationClass) {
        if (annotationClass == null) {
            throw new NullPointerException();
        }
        Annotation[] own = getDeclaredAnnotationsImpl();
        if (own != null) {
            for (int i = 0; i < own.length; i++) {
                if (own[i].annotationType() == annotationClass) {
                    return (A) own[i];
                }
            }
        }
        Class<?> superclass = isInterface() ? null : getSuperclass();
        if (superclass != null && annotationClass.isAnnotationPresent(java.lang.annotation.Inherited.class)) {
            return superclass.getAnnotation(annotationClass);
        }
        return null;
    }

    public boolean isAnnotationPresent(Class<? extends Annotation> annotationClass) {
        return getAnnotation(annotationClass) != null;
    }

    /**
     * What the defining loader says for this class: the system class loader for a class of
     * the class path (which the virtual machine keeps without a loader object); classes of
     * the boot path assert nothing.
     */
    public boolean desiredAssertionStatus() {
        ClassLoader loader = getClassLoader();
        if (loader == null) {
            if (isPrimitive() || isArray() || nativeInBootclasspath()) {
                return false;
            }
            loader = ClassLoader.getSystemClassLoader();
        }
        return loader.desiredAssertionStatus(getName());
    }

    /** This class as a subclass of the given one; ClassCastException when it is not one. */
    @SuppressWarnings("unchecked")
    public <U> Class<? extends U> asSubclass(Class<U> clazz) {
        if (clazz.isAssignableFrom(this)) {
            return (Class<? extends U>) this;
        }
        throw new ClassCastException(toString());
    }

    /**
     * The package of this class, as its loader knows it; null for an array, a primitive
     * type or a class of the unnamed package.
     */
    public Package getPackage() {
        if (isArray() || isPrimitive()) {
            return null;
        }
        String name = getName();
        int dot = name.lastIndexOf('.');
        if (dot < 0) {
            return null;
        }
        String packageName = name.substring(0, dot);
        ClassLoader loader = getClassLoader();
        return loader != null ? loader.packageOf(packageName) : Package.systemPackageOf(packageName);
    }

    /** A resource named relative to this class's package, or from the root with a leading '/'. */
    public InputStream getResourceAsStream(String name) {
        name = resolveResourceName(name);
        ClassLoader loader = getClassLoader();
        return loader != null ? loader.getResourceAsStream(name) : ClassLoader.getSystemResourceAsStream(name);
    }

    public java.net.URL getResource(String name) {
        name = resolveResourceName(name);
        ClassLoader loader = getClassLoader();
        return loader != null ? loader.getResource(name) : ClassLoader.getSystemResource(name);
    }

    private String resolveResourceName(String name) {
        if (name == null) {
            throw new NullPointerException();
        }
        if (name.startsWith("/")) {
            name = name.substring(1);
        } else {
            Class<?> c = this;
            while (c.isArray()) {
                c = c.getComponentType();
            }
            String className = c.getName();
            int dot = className.lastIndexOf('.');
            if (dot >= 0) {
                name = className.substring(0, dot).replace('.', '/') + "/" + name;
            }
        }
        return name;
    }

    public String toString() {
        return (isInterface() ? "interface " : isPrimitive() ? "" : "class ").concat(getName());
    }
}
