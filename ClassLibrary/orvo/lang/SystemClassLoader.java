package orvo.lang;

/** The loader of the application class path; its parent is the boot class path. */
public final class SystemClassLoader extends ClassLoader {
    public SystemClassLoader() {
        super(null);
    }

    protected Class<?> findClass(String name) throws ClassNotFoundException {
        Class<?> c = findOnClassPath(name);
        if (c == null) {
            throw new ClassNotFoundException(name);
        }
        return c;
    }

    /** Loads the class from the class path through the virtual machine; null when it is not there. */
    private static native Class<?> findOnClassPath(String name);

    protected java.io.InputStream findResourceAsStream(String name) {
        byte[] bytes = getClassPathResource(name);
        return bytes == null ? null : new java.io.ByteArrayInputStream(bytes);
    }

    private static native byte[] getClassPathResource(String name);
}
