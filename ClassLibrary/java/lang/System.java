package java.lang;

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.util.Hashtable;
import java.util.Properties;

public final class System {
    // Final to application code; the virtual machine's setters store them.
    public static final InputStream in = nullInputStream();
    public static final PrintStream out = nullPrintStream();
    public static final PrintStream err = nullPrintStream();

    /** The system properties; made and filled by initializeSystem. */
    private static Properties properties;

    private System() {
    }

    private static InputStream nullInputStream() {
        return null;
    }

    private static PrintStream nullPrintStream() {
        return null;
    }

    private static native void setInNative(InputStream stream);

    private static native void setOutNative(PrintStream stream);

    private static native void setErrNative(PrintStream stream);

    public static native long currentTimeMillis();

    public static native long nanoTime();

    public static native void arraycopy(Object src, int srcPos, Object dest, int destPos, int length);

    public static native int identityHashCode(Object o);

    /** Moves the properties the virtual machine collected while it started into table. */
    private static native void initializeProperties(Hashtable<Object, Object> table);

    public static native String mapLibraryName(String name);

    private static native String getenvNative(String name);

    /** The process environment's entry at index as "name=value", or null past the end. */
    private static native String getEnvByIndex(int index);

    /**
     * Asks the loader, after the class table and the class search path, for the classes the
     * virtual machine loads without a loader object. Kept from application code: the loader
     * would supply classes to every part of the system.
     */
    static native void pushClassLoader(java.net.URLClassLoader loader);

    public static void exit(int status) {
        Runtime.getRuntime().exit(status);
    }

    public static void gc() {
        Runtime.getRuntime().gc();
    }

    public static void runFinalization() {
        Runtime.getRuntime().runFinalization();
    }

    public static void loadLibrary(String name) {
        Runtime.getRuntime().loadLibrary(name);
    }

    /**
     * The process's character terminal, or null when it has none. Console keeps the one
     * instance; its factory is not public API, so it is reached by reflection.
     */
    public static java.io.Console console() {
        try {
            java.lang.reflect.Method get = java.io.Console.class.getDeclaredMethod("get");
            get.setAccessible(true);
            return (java.io.Console) get.invoke(null);
        } catch (Exception e) {
            throw new InternalError(e.toString());
        }
    }

    public static String getenv(String name) {
        if (name == null) {
            throw new NullPointerException();
        }
        return getenvNative(name);
    }

    /** The whole process environment as an unmodifiable map, read once. */
    public static java.util.Map<String, String> getenv() {
        return Environment.MAP;
    }

    private static final class Environment {
        static final java.util.Map<String, String> MAP;

        static {
            java.util.Map<String, String> map = new java.util.HashMap<String, String>();
            String entry;
            for (int i = 0; (entry = getEnvByIndex(i)) != null; i++) {
                int equals = entry.indexOf('=');
                if (equals > 0) {
                    map.put(entry.substring(0, equals), entry.substring(equals + 1));
                }
            }
            MAP = java.util.Collections.unmodifiableMap(map);
        }
    }

    public static void load(String filename) {
        Runtime.getRuntime().load(filename);
    }

    /** @deprecated unsafe: finalizers may run on objects other threads still use. */
    public static void runFinalizersOnExit(boolean value) {
        Runtime.runFinalizersOnExit(value);
    }

    /** No security manager is ever installed: always null. */
    public static SecurityManager getSecurityManager() {
        return null;
    }

    /**
     * The class library enforces no security policy, so a manager would check nothing:
     * installing one is refused with SecurityException. A null manager changes nothing.
     */
    public static void setSecurityManager(SecurityManager manager) {
        if (manager != null) {
            throw new SecurityException("security managers are not supported");
        }
    }

    public static String getProperty(String key) {
        checkKey(key);
        return properties.getProperty(key);
    }

    public static String getProperty(String key, String fallback) {
        checkKey(key);
        return properties.getProperty(key, fallback);
    }

    public static String setProperty(String key, String value) {
        checkKey(key);
        if (value == null) {
            throw new NullPointerException();
        }
        return (String) properties.setProperty(key, value);
    }

    public static String clearProperty(String key) {
        checkKey(key);
        return (String) properties.remove(key);
    }

    public static Properties getProperties() {
        return properties;
    }

    public static void setProperties(Properties props) {
        if (props == null) {
            props = new Properties();
            initializeProperties(props);
        }
        properties = props;
    }

    private static void checkKey(String key) {
        if (key == null) {
            throw new NullPointerException("key is null");
        }
        if (key.length() == 0) {
            throw new IllegalArgumentException("key is empty");
        }
    }

    public static void setIn(InputStream stream) {
        setInNative(stream);
    }

    public static void setOut(PrintStream stream) {
        setOutNative(stream);
    }

    public static void setErr(PrintStream stream) {
        setErrNative(stream);
    }

    /**
     * Called once by the virtual machine while it starts, before any application class
     * runs: takes over the properties and makes the three standard streams.
     */
    static void initializeSystem() {
        Properties table = new Properties();
        initializeProperties(table);
        properties = table;
        setInNative(new FileInputStream(FileDescriptor.in));
        setOutNative(new PrintStream(new FileOutputStream(FileDescriptor.out), true));
        setErrNative(new PrintStream(new FileOutputStream(FileDescriptor.err), true));
        Runtime.initializeSystem();
    }

    /** Called by the virtual machine when start-up is complete. */
    static void bootstrapComplete() {
        out.flush();
    }
}
