package orvo.security;

import java.security.MessageDigestSpi;

/**
 * SHA-1 over the native digest: the state record lives on the native heap and handle is
 * its address, which never leaves this object.
 */
public final class SHA1 extends MessageDigestSpi implements Cloneable {
    private int handle;
    // The buffer of a single-byte update, so that feeding bytes one by one allocates nothing.
    private final byte[] one = new byte[1];

    public SHA1() {
        handle = SHA_create();
        SHA_init(handle);
    }

    private SHA1(int handle) {
        this.handle = handle;
    }

    private static native int SHA_create();

    private static native void SHA_delete(int handle);

    private static native int SHA_clone(int handle);

    private static native void SHA_init(int handle);

    private static native void SHA_update(int handle, byte[] b, int off, int len);

    private static native void SHA_final(int handle, byte[] digest);

    protected int engineGetDigestLength() {
        return 20;
    }

    protected synchronized void engineUpdate(byte input) {
        one[0] = input;
        SHA_update(handle, one, 0, 1);
    }

    protected synchronized void engineUpdate(byte[] input, int offset, int len) {
        SHA_update(handle, input, offset, len);
    }

    protected synchronized byte[] engineDigest() {
        byte[] digest = new byte[20];
        SHA_final(handle, digest);
        SHA_init(handle);
        return digest;
    }

    protected synchronized void engineReset() {
        SHA_init(handle);
    }

    public synchronized Object clone() {
        int copy = SHA_clone(handle);
        if (copy == 0) {
            throw new OutOfMemoryError();
        }
        return new SHA1(copy);
    }

    protected synchronized void finalize() {
        SHA_delete(handle);
        handle = 0;
    }
}
