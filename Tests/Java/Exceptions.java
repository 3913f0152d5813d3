/** Exception classes, handlers and printed traces, compared with the host JDK. */
public class Exceptions {
    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    static class AppException extends Exception {
        AppException(String message) {
            super(message);
        }

        AppException(String message, Throwable cause) {
            super(message, cause);
        }
    }

    static class StorageException extends AppException {
        final int code;

        StorageException(String message, int code) {
            super(message);
            this.code = code;
        }

        public String getMessage() {
            return super.getMessage() + " (code " + code + ")";
        }
    }

    static class QuietException extends RuntimeException {
        QuietException() {
        }

        public String getLocalizedMessage() {
            return "localized";
        }
    }

    static class Failing {
        static final int VALUE = compute();
    }

    static class FailingWithError {
        static {
            if (true) {
                throw new AssertionError("assertion in initialiser");
            }
        }

        static void touch() {
        }
    }

    static int compute() {
        throw new IllegalStateException("cannot initialise");
    }

    static void messages() {
        Throwable[] samples = {new Exception(), new Exception("plain"), new RuntimeException("with cause", new Error("root")),
                new IllegalArgumentException(new ArithmeticException("inner")), new AppException("app"),
                new StorageException("disk full", 28), new QuietException(), new Throwable((String) null),
                new IllegalStateException((Throwable) null), new UnsupportedOperationException("nope")};
        for (int i = 0; i < samples.length; i++) {
            Throwable t = samples[i];
            show("sample " + i, t + " | message=" + t.getMessage() + " | localized=" + t.getLocalizedMessage()
                    + " | cause=" + t.getCause());
        }
        Exception e = new Exception("outer");
        Throwable root = new Error("root cause");
        show("initCause returns", e.initCause(root) == e);
        show("after initCause", e.getCause());
        try {
            e.initCause(new Error("again"));
            show("initCause twice", "no exception");
        } catch (IllegalStateException x) {
            show("initCause twice", "IllegalStateException");
        }
        Exception self = new Exception("self");
        try {
            self.initCause(self);
            show("self cause", "no exception");
        } catch (IllegalArgumentException x) {
            show("self cause", x.getMessage());
        }
        Exception made = new Exception("made with cause", null);
        try {
            made.initCause(root);
            show("initCause after null cause", "no exception");
        } catch (IllegalStateException x) {
            show("initCause after null cause", "IllegalStateException");
        }
        show("hierarchy", (new StorageException("x", 1) instanceof AppException) + " "
                + (new AppException("x") instanceof Exception) + " " + (new QuietException() instanceof RuntimeException)
                + " " + (((Throwable) new Error()) instanceof Exception));
    }

    static void fail(int depth) throws AppException {
        if (depth == 0) {
            throw new StorageException("bottom", depth);
        }
        fail(depth - 1);
    }

    static int finallyOrder(int mode) {
        StringBuilder trace = new StringBuilder();
        int result = 0;
        try {
            trace.append("try ");
            if (mode == 1) {
                throw new IllegalStateException("one");
            }
            if (mode == 2) {
                fail(2);
            }
            trace.append("end-of-try ");
            result = 1;
        } catch (IllegalStateException e) {
            trace.append("catch-ISE ");
            result = 2;
        } catch (AppException e) {
            trace.append("catch-App(" + e.getMessage() + ") ");
            result = 3;
        } finally {
            trace.append("finally");
        }
        show("finally order " + mode, trace + " -> " + result);
        return result;
    }

    @SuppressWarnings("finally")
    static int returnInFinally() {
        try {
            throw new RuntimeException("lost");
        } finally {
            return 42;
        }
    }

    static int returnValueKept() {
        int x = 1;
        try {
            return x;
        } finally {
            x = 2;
            show("finally after return", "x=" + x);
        }
    }

    static String loopWithFinally() {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 5; i++) {
            try {
                if (i == 1) {
                    continue;
                }
                if (i == 3) {
                    break;
                }
                b.append("body").append(i).append(' ');
            } finally {
                b.append("fin").append(i).append(' ');
            }
        }
        return b.toString();
    }

    static void nestedRethrow() throws AppException {
        try {
            try {
                fail(1);
            } catch (AppException e) {
                show("inner caught", e.getMessage());
                throw new AppException("rethrown", e);
            } finally {
                show("inner finally", "ran");
            }
        } catch (AppException e) {
            show("outer caught", e.getMessage() + " cause=" + e.getCause().getMessage());
            throw e;
        } finally {
            show("outer finally", "ran");
        }
    }

    static void handlers() {
        for (int mode = 0; mode < 3; mode++) {
            finallyOrder(mode);
        }
        show("return in finally", returnInFinally());
        show("return value kept", returnValueKept());
        show("loop with finally", loopWithFinally());
        try {
            nestedRethrow();
        } catch (AppException e) {
            show("main caught", e + " / " + e.getCause());
        }
        try {
            try {
                throw new IllegalArgumentException("first");
            } finally {
                show("finally replaces", "throwing second");
                if (mode() > 0) {
                    throw new IllegalStateException("second");
                }
            }
        } catch (RuntimeException e) {
            show("finally replaced exception", e);
        }
        Object[] objects = new Object[1];
        String[] checks = {"arithmetic", "array index", "null", "cast", "negative size", "array store"};
        for (int i = 0; i < checks.length; i++) {
            try {
                switch (i) {
                    case 0: show("value", 1 / (mode() - 1)); break;
                    case 1: objects[mode()] = "x"; break;
                    case 2: show("value", ((String) objects[0]).length()); break;
                    case 3: Object o = Integer.valueOf(1); show("value", (String) o); break;
                    case 4: show("value", new int[mode() - 2].length); break;
                    default: Object[] strings = new String[1]; strings[0] = Integer.valueOf(1); break;
                }
                show(checks[i], "no exception");
            } catch (RuntimeException e) {
                show(checks[i], e.getClass().getName());
            }
        }
    }

    static int mode() {
        return 1;
    }

    static void staticInitialisers() {
        try {
            show("Failing.VALUE", Failing.VALUE);
        } catch (ExceptionInInitializerError e) {
            show("first use", e.getClass().getName() + " message=" + e.getMessage() + " cause=" + e.getCause());
            show("getException", e.getException());
        }
        try {
            show("Failing.VALUE", Failing.VALUE);
        } catch (NoClassDefFoundError e) {
            show("second use", e.getClass().getName());
        }
        try {
            FailingWithError.touch();
        } catch (ExceptionInInitializerError e) {
            show("error in initialiser", e.getClass().getName() + " cause=" + e.getCause());
        } catch (AssertionError e) {
            show("error in initialiser", "not wrapped: " + e);
        }
    }

    static void printedTraces() {
        try {
            fail(2);
        } catch (AppException e) {
            e.printStackTrace(System.out);
        }
        try {
            try {
                fail(1);
            } catch (AppException e) {
                throw new RuntimeException("wrapper", e);
            }
        } catch (RuntimeException e) {
            e.printStackTrace(System.out);
        }
        try {
            nestedRethrow();
        } catch (AppException e) {
            e.printStackTrace(System.out);
        }
        Exception noTrace = new Exception("no frames");
        noTrace.setStackTrace(new StackTraceElement[0]);
        noTrace.printStackTrace(System.out);
        Exception custom = new Exception("custom frames");
        custom.setStackTrace(new StackTraceElement[] {new StackTraceElement("a.B", "m", "B.java", 10),
                new StackTraceElement("a.C", "n", null, -1), new StackTraceElement("a.D", "o", "D.java", -2)});
        custom.printStackTrace(System.out);
        StackTraceElement[] trace = new Throwable().getStackTrace();
        show("own frame", trace[0].getClassName() + "." + trace[0].getMethodName() + " " + trace[0].getFileName()
                + " native=" + trace[0].isNativeMethod());
        try {
            compute();
        } catch (IllegalStateException e) {
            e.printStackTrace(System.out);
        }
    }

    static final Object LOCK = new Object();

    static synchronized void lockedThrow() {
        throw new IllegalStateException("from a synchronized method");
    }

    static void blockThrow() {
        synchronized (LOCK) {
            throw new IllegalStateException("from a synchronized block");
        }
    }

    static void monitors() {
        try {
            lockedThrow();
        } catch (IllegalStateException e) {
            show("synchronized method released", !Thread.holdsLock(Exceptions.class) + " " + e.getMessage());
        }
        try {
            blockThrow();
        } catch (IllegalStateException e) {
            show("synchronized block released", !Thread.holdsLock(LOCK) + " " + e.getMessage());
        }
        synchronized (LOCK) {
            try {
                synchronized (LOCK) {
                    throw new RuntimeException("nested");
                }
            } catch (RuntimeException e) {
                show("nested monitor still held once", Thread.holdsLock(LOCK));
            }
        }
        show("after nested", Thread.holdsLock(LOCK));
    }

    static class Fragile {
        static int made;
        final int id;

        Fragile(int id) throws AppException {
            this.id = id;
            if (id < 0) {
                throw new AppException("negative id " + id);
            }
            made++;
        }

        Fragile() throws AppException {
            this(-7);
            made += 100;
        }
    }

    static class BadField {
        int[] table = new int[Exceptions.mode() - 2];
    }

    static class ReflectedFailure {
        static {
            if (mode() == 1) {
                throw new ArithmeticException("reflected initialiser");
            }
        }
    }

    static int depth;

    static void recurse() {
        depth++;
        recurse();
    }

    static void constructionAndReflection() {
        try {
            new Fragile(-1);
        } catch (AppException e) {
            show("constructor threw", e.getMessage() + " made=" + Fragile.made);
        }
        try {
            new Fragile();
        } catch (AppException e) {
            show("this(...) threw", e.getMessage() + " made=" + Fragile.made);
        }
        try {
            show("constructed", new Fragile(3).id + " made=" + Fragile.made);
        } catch (AppException e) {
            show("constructed", e);
        }
        try {
            new BadField();
        } catch (NegativeArraySizeException e) {
            show("field initialiser threw", e.getClass().getName());
        }
        try {
            Class.forName("Exceptions$ReflectedFailure");
        } catch (ExceptionInInitializerError e) {
            show("forName initialiser", e.getCause());
        } catch (ClassNotFoundException e) {
            show("forName initialiser", "not found");
        }
        try {
            Class.forName("Exceptions$NoSuchClass");
        } catch (ClassNotFoundException e) {
            show("forName missing", e.getClass().getName() + ": " + e.getMessage());
        }
        try {
            recurse();
        } catch (StackOverflowError e) {
            show("stack overflow caught", depth > 1000);
        }
        depth = 0;
        try {
            recurse();
        } catch (StackOverflowError e) {
            show("stack overflow again", depth > 1000);
        }
    }

    static RuntimeException kept;

    static void makeKept() {
        kept = new RuntimeException("made once");
    }

    static void throwKept() {
        throw kept;
    }

    static void refill() {
        kept.fillInStackTrace();
    }

    static long wideValues(long seed, double scale) {
        long a = seed * 3;
        double b = scale / 4;
        long c = -seed;
        try {
            try {
                if (seed > 0) {
                    throw new IllegalArgumentException("wide");
                }
                return a;
            } finally {
                a += 1000000000000L;
                b *= 2;
            }
        } catch (IllegalArgumentException e) {
            return a + (long) b + c;
        }
    }

    static void rethrowKeepsTrace() {
        makeKept();
        try {
            throwKept();
        } catch (RuntimeException e) {
            show("same object", e == kept);
            e.printStackTrace(System.out);
        }
        refill();
        kept.printStackTrace(System.out);
        show("wide locals across handlers", wideValues(5, 10.0) + " " + wideValues(-5, 10.0));
    }

    public static void main(String[] args) {
        rethrowKeepsTrace();
        monitors();
        constructionAndReflection();
        messages();
        handlers();
        staticInitialisers();
        printedTraces();
    }
}
