package java.lang;

/** A static initialiser threw; the virtual machine stores the thrown value in exception. */
public class ExceptionInInitializerError extends LinkageError {
    private Throwable exception;

    public ExceptionInInitializerError() {
        initCause(null);
    }

    public ExceptionInInitializerError(Throwable thrown) {
        initCause(null);
        exception = thrown;
    }

    public ExceptionInInitializerError(String message) {
        super(message);
        initCause(null);
    }

    public Throwable getException() {
        return exception;
    }

    public Throwable getCause() {
        return exception;
    }
}
