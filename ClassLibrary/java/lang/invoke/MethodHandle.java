package java.lang.invoke;

/**
 * A name only: compilers resolve it when they meet a native method whose one parameter is
 * Object... (as Constructor.newInstance), to rule out a signature-polymorphic call. This
 * VM has no method handles, and no instance of this class can be made.
 */
public abstract class MethodHandle {
    private MethodHandle() {
    }
}
