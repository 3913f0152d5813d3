package java.lang;

public class Throwable implements java.io.Serializable {
    private static final long serialVersionUID = -3042686055658047285L;

    private String detailMessage;
    private Throwable cause = this;

    public Throwable() {
    }

    public Throwable(String message) {
        detailMessage = message;
    }

    public Throwable(String message, Throwable cause) {
        detailMessage = message;
        this.cause = cause;
    }

    public Throwable(Throwable cause) {
        detailMessage = cause == null ? null : cause.toString();
        this.cause = cause;
    }

    public String getMessage() {
        return detailMessage;
    }

    public String getLocalizedMessage() {
        return getMessage();
    }

    public Throwable getCause() {
        return cause == this ? null : cause;
    }

    public Throwable initCause(Throwable c) {
        if (cause != this) {
            throw new IllegalStateException();
        }
        if (c == this) {
            throw new IllegalArgumentException();
        }
        cause = c;
        return this;
    }

    public String toString() {
        String name = getClass().getName();
        String message = getLocalizedMessage();
        return message == null ? name : name.concat(": ").concat(message);
    }

    public native void printStackTrace();
}
