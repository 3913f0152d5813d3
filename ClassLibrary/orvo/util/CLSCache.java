package orvo.util;

/**
 * The class-loader side of the calling code: which class defined by a class loader is the
 * newest on the calling thread's stack. Internal to the class library.
 */
final class CLSCache {
    private CLSCache() {
    }

    /** The newest class on the stack that a class loader defined, or null. */
    static native Class<?> getClassLoadedClass();

    /** The class loader of that class, or null when only system classes are on the stack. */
    static ClassLoader callingClassLoader() {
        Class<?> loaded = getClassLoadedClass();
        return loaded == null ? null : loaded.getClassLoader();
    }
}
