package java.lang;

/**
 * The loader of the application class path. Its classes live in the virtual machine's
 * class table without a loader object, so loading through it asks the virtual machine.
 */
final class SystemClassLoader extends ClassLoader {
    SystemClassLoader() {
        super(null);
    }

    protected synchronized Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        Class<?> c = findLoadedSystemClass(name);
        if (c == null) {
            c = fromClassPath(name);
        }
        if (resolve) {
            resolveClass(c);
        }
        return c;
    }

    protected Class<?> findClass(String name) throws ClassNotFoundException {
        return fromClassPath(name);
    }

    /**
     * Loads from the class search path. Without a loader argument the native loads with
     * the loader of its caller's caller, which is this class's: the boot path.
     */
    private static Class<?> fromClassPath(String name) throws ClassNotFoundException {
        return forNameNative(name, false, null);
    }

    /**
     * A class of the class search path, for Class.forName. The native loads with the loader
     * of its caller's caller, Class: the class search path without a loader object.
     */
    static Class<?> classPathClass(String name, boolean initialize) throws ClassNotFoundException {
        return forNameNative(name, initialize, null);
    }

    /** Adds a class-path element (a directory or an archive) behind the present ones. */
    void addClassPath(String path) {
        addURLNative(path);
        classPath().add(path);
    }

    private static orvo.util.ResourcePath classPath;

    /** The application class path, from java.class.path, for the resources' URLs. */
    static synchronized orvo.util.ResourcePath classPath() {
        if (classPath == null) {
            classPath = new orvo.util.ResourcePath();
            classPath.addAll(System.getProperty("java.class.path"));
        }
        return classPath;
    }

    private native void addURLNative(String path);
}
