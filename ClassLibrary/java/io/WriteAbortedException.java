package java.io;

/** Thrown when reading an object stream whose writing was aborted by an exception. */
public class WriteAbortedException extends ObjectStreamException {
    private static final long serialVersionUID = -3326426625597282442L;

    /** The exception that aborted the writing; also the cause. */
    public Exception detail;

    public WriteAbortedException(String message, Exception detail) {
        super(message);
        initCause(null);
        this.detail = detail;
    }

    public String getMessage() {
        return detail == null ? super.getMessage() : super.getMessage() + "; " + detail.toString();
    }

    public Throwable getCause() {
        return detail;
    }
}
