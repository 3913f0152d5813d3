package java.lang;

/** The run-time view of a class; its state lives in the virtual machine's class record. */
public final class Class<T> implements java.io.Serializable {
    private static final long serialVersionUID = 3206093459760846163L;

    private Class() {
    }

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
