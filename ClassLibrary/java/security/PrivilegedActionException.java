package java.security;

/**
 * Carries the checked exception a privileged action threw. The virtual machine makes it
 * with the no-argument constructor and stores the exception itself.
 */
public class PrivilegedActionException extends Exception {
    private static final long serialVersionUID = 4724086851538908602L;
    private Exception exception;

    private PrivilegedActionException() {
        super((String) null);
    }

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

    public String toString() {
        String s = getClass().getName();
        return exception != null ? s + ": " + exception : s;
    }
}
