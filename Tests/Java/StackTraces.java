// Printed stack traces: frames of plain methods, constructors and static initialisers,
// causes with their shared frames elided, an override that records nothing, and the
// elements a program reads itself.
public class StackTraces {
    static class Holder {
        static final Throwable MADE;

        static {
            MADE = new IllegalStateException("from a static initialiser");
        }
    }

    static class Quiet extends Exception {
        public Throwable fillInStackTrace() {
            return this;
        }
    }

    static class Wrapper extends RuntimeException {
        Wrapper(String message, Throwable cause) {
            super(message, cause);
        }
    }

    private final Throwable made;

    StackTraces() {
        made = new RuntimeException("from a constructor");
    }

    static void fail(int depth) {
        if (depth == 0) {
            throw new IllegalArgumentException("bottom");
        }
        fail(depth - 1);
    }

    static void wrap() {
        try {
            fail(1);
        } catch (IllegalArgumentException e) {
            throw new Wrapper("wrapped", e);
        }
    }

    static void rethrowAll() {
        try {
            wrap();
        } catch (Wrapper w) {
            throw new RuntimeException(w);
        }
    }

    public static void main(String[] args) {
        try {
            fail(2);
        } catch (IllegalArgumentException e) {
            e.printStackTrace(System.out);
        }
        new StackTraces().made.printStackTrace(System.out);
        Holder.MADE.printStackTrace(System.out);
        try {
            rethrowAll();
        } catch (RuntimeException e) {
            e.printStackTrace(System.out);
        }
        new Quiet().printStackTrace(System.out);
        Throwable refilled = new Throwable("refilled");
        refilled.fillInStackTrace();
        refilled.printStackTrace(System.out);
        StackTraceElement[] trace = new Throwable().getStackTrace();
        System.out.println(trace.length + " " + trace[0].getClassName() + " " + trace[0].getMethodName() + " "
                + trace[0].getFileName() + " " + trace[0].getLineNumber());
        new Error("to standard error").printStackTrace();
    }
}
