package java.lang;

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.util.Properties;

public final class System {
    public static InputStream in;
    public static PrintStream out;
    public static PrintStream err;

    /** The system properties; the virtual machine fills them after initializeSystem. */
    private static Properties properties;

    private System() {
    }

    public static native void arraycopy(Object src, int srcPos, Object dest, int destPos, int length);

    public static native long currentTimeMillis();

    public static native long nanoTime();

    public static native int identityHashCode(Object o);

    public static void exit(int status) {
        Runtime.getRuntime().exit(status);
    }

    public static void gc() {
        Runtime.getRuntime().gc();
    }

    public static void loadLibrary(String name) {
        Runtime.getRuntime().loadLibrary(name);
    }

    public static String getProperty(String key) {
        return properties.getProperty(key);
    }

    public static String getProperty(String key, String fallback) {
        return properties.getProperty(key, fallback);
    }

    public static String setProperty(String key, String value) {
        return (String) properties.setProperty(key, value);
    }

    public static Properties getProperties() {
        return properties;
    }

    public static void setIn(InputStream stream) {
        in = stream;
    }

    public static void setOut(PrintStream stream) {
        out = stream;
    }

    public static void setErr(PrintStream stream) {
        err = stream;
    }

    /**
     * Called once by the virtual machine while it starts, before any application class
     * runs: makes the property table and the three standard streams.
     */
    static void initializeSystem() {
        properties = new Properties();
        in = new FileInputStream(FileDescriptor.in);
        out = new PrintStream(new FileOutputStream(FileDescriptor.out), true);
        err = new PrintStream(new FileOutputStream(FileDescriptor.err), true);
        Runtime.initializeSystem();
    }

    /** Called by the virtual machine when start-up is complete. */
    static void bootstrapComplete() {
        out.flush();
    }
}
