package java.security;

/** Carries the checked exception a privileged action threw. */
public class PrivilegedActionException extends Exception {
    private Exception exception;

    public PrivilegedActionException(Exception exception) {
        super((String) null, exception);
        this.exception = exception;
    }

    public Exception getException() {
        return exception;
    }

    public Throwable getCause() {
        return exception;
    }
}
