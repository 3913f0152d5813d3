package orvo.net.ssl;

/** The SSL 3.0 record MAC with MD5 of the small SSL client, computed natively. */
public final class TinySSL {
    private TinySSL() {
    }

    private static native byte[] nat_computeMAC(byte type, byte[] data, int off, int len, byte[] secret, long seq);

    public static byte[] recordMac(byte type, byte[] data, int off, int len, byte[] secret, long sequence) {
        return nat_computeMAC(type, data, off, len, secret, sequence);
    }
}
