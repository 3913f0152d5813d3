package java.security.cert;

public class CertificateEncodingException extends java.security.GeneralSecurityException {
    public CertificateEncodingException() {
    }

    public CertificateEncodingException(String message) {
        super(message);
    }
}
