package java.security;

public class DigestException extends GeneralSecurityException {
    public DigestException() {
    }

    public DigestException(String msg) {
        super(msg);
    }

    public DigestException(String message, Throwable cause) {
        super(message);
        initCause(cause);
    }

    public DigestException(Throwable cause) {
        super(cause == null ? null : cause.toString());
        initCause(cause);
    }
}
