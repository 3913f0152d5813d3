package java.lang;

public final class System {
    private System() {
    }

    public static native void arraycopy(Object src, int srcPos, Object dest, int destPos, int length);

    public static native long currentTimeMillis();

    public static native long nanoTime();

    public static native int identityHashCode(Object o);

    public static void exit(int status) {
        exitNative(status);
    }

    private static native void exitNative(int status);

    /** Called once by the virtual machine while it starts, before any application class runs. */
    static void initializeSystem() {
    }

    /** Called by the virtual machine when start-up is complete. */
    static void bootstrapComplete() {
    }
}
