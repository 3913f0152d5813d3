package java.lang;

/**
 * The questions a security policy asks about the code on the calling thread's stack. The
 * frames the natives count start at the Java method that called them: the manager's own
 * methods that ask on a caller's behalf are among them.
 */
public class SecurityManager {
    public SecurityManager() {
    }

    /** The classes of the calling thread's Java frames, newest first. */
    protected native Class<?>[] getClassContext();

    /** The newest class on the stack that a class loader defined, or null. */
    private native Class<?> getClassLoadedClass();

    /** The frame index of the newest frame whose class has the name, or -1. */
    protected native int classDepth(String name);

    /** The frame index of the newest frame whose class a class loader defined, or -1. */
    protected native int classLoaderDepth();

    protected boolean inClass(String name) {
        return classDepth(name) >= 0;
    }

    protected boolean inClassLoader() {
        return getClassLoadedClass() != null;
    }

    protected ClassLoader currentClassLoader() {
        Class<?> loaded = getClassLoadedClass();
        return loaded == null ? null : loaded.getClassLoader();
    }

    protected Class<?> currentLoadedClass() {
        return getClassLoadedClass();
    }

    public ThreadGroup getThreadGroup() {
        return Thread.currentThread().getThreadGroup();
    }
}
