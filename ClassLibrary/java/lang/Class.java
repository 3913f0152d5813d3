package java.lang;

/** The run-time view of a class; its state lives in the virtual machine's class record. */
public final class Class<T> implements java.io.Serializable {
    private static final long serialVersionUID = 3206093459760846163L;

    /** The protection domain every class of the boot class path shares; made on first need. */
    private static java.security.ProtectionDomain systemDomain;

    private Class() {
    }

    /**
     * Called by the virtual machine the first time a boot class's protection domain is
     * asked for; the virtual machine then hands out systemDomain.
     */
    private void createProtectionDomain() {
        if (systemDomain == null) {
            systemDomain = new java.security.ProtectionDomain(null, null);
        }
    }

    public native java.security.ProtectionDomain getProtectionDomain();

    public native ClassLoader getClassLoader();

    public native Class<?> getComponentType();

    public native int getModifiers();

    /** The constants of an enum type in declaration order, or null for other classes. */
    public native T[] getEnumConstants();

    public static native Class<?> forName(String name) throws ClassNotFoundException;

    public native T newInstance() throws InstantiationException, IllegalAccessException;

    public native String getName();

    public native boolean isInstance(Object o);

    public native boolean isInterface();

    public native boolean isArray();

    public native boolean isPrimitive();

    public native Class<? super T> getSuperclass();

    public String toString() {
        return (isInterface() ? "interface " : isPrimitive() ? "" : "class ").concat(getName());
    }
}
