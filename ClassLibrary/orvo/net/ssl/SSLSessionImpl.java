package orvo.net.ssl;

/**
 * The record MACs of an SSL 3.0 or TLS 1.0 session, computed natively: the SSL 3.0 MAC
 * with SHA-1 or MD5 and the TLS 1.0 HMAC-MD5 of a record's sequence number, type, length
 * and data. They exist for peers that speak those protocols; nothing in the VM chooses
 * them for its own security.
 */
public final class SSLSessionImpl {
    private SSLSessionImpl() {
    }

    private static native byte[] nat_computeSHAMAC(byte type, byte[] data, int off, int len, byte[] secret, long seq);

    private static native byte[] nat_computeMAC(byte type, byte[] data, int off, int len, byte[] secret, long seq);

    private static native byte[] nat_computeTLSHMAC(byte type, byte[] data, int off, int len, byte[] secret,
            long seq, int minor);

    public static byte[] ssl3MacSHA(byte type, byte[] data, int off, int len, byte[] secret, long sequence) {
        return nat_computeSHAMAC(type, data, off, len, secret, sequence);
    }

    public static byte[] ssl3MacMD5(byte type, byte[] data, int off, int len, byte[] secret, long sequence) {
        return nat_computeMAC(type, data, off, len, secret, sequence);
    }

    public static byte[] tls10Mac(byte type, byte[] data, int off, int len, byte[] secret, long sequence,
            int minorVersion) {
        return nat_computeTLSHMAC(type, data, off, len, secret, sequence, minorVersion);
    }
}
