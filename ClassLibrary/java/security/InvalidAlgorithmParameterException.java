package java.security;

public class InvalidAlgorithmParameterException extends GeneralSecurityException {
    public InvalidAlgorithmParameterException() {
    }

    public InvalidAlgorithmParameterException(String msg) {
        super(msg);
    }

    public InvalidAlgorithmParameterException(String message, Throwable cause) {
        super(message);
        initCause(cause);
    }

    public InvalidAlgorithmParameterException(Throwable cause) {
        super(cause == null ? null : cause.toString());
        initCause(cause);
    }
}
