package java.lang;

/** The JIT compiler is driven by its own policy; these requests change nothing. */
public final class Compiler {
    private Compiler() {
    }

    // The name keeps the class's historical spelling.
    private static native void intialize();

    public static native boolean compileClass(Class<?> c);

    public static native boolean compileClasses(String names);

    public static native Object command(Object any);

    public static native void enable();

    public static native void disable();
}
