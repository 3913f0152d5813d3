package java.security.cert;

public abstract class Certificate implements java.io.Serializable {
    private final String type;

    protected Certificate(String type) {
        this.type = type;
    }

    public final String getType() {
        return type;
    }

    public abstract byte[] getEncoded() throws java.security.cert.CertificateEncodingException;
}
