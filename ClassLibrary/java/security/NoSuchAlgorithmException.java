package java.security;

public class NoSuchAlgorithmException extends GeneralSecurityException {
    public NoSuchAlgorithmException() {
    }

    public NoSuchAlgorithmException(String msg) {
        super(msg);
    }

    public NoSuchAlgorithmException(String message, Throwable cause) {
        super(message);
        initCause(cause);
    }

    public NoSuchAlgorithmException(Throwable cause) {
        super(cause == null ? null : cause.toString());
        initCause(cause);
    }
}
