package java.security;

import java.nio.ByteBuffer;

/**
 * A message digest: SHA-1 (also named "SHA" and "SHA1") over the native digest, and MD5.
 * Algorithm names are matched without regard to case.
 */
public abstract class MessageDigest extends MessageDigestSpi {
    private final String algorithm;
    private boolean inUse;

    protected MessageDigest(String algorithm) {
        this.algorithm = algorithm;
    }

    public static MessageDigest getInstance(String algorithm) throws NoSuchAlgorithmException {
        if (algorithm == null) {
            throw new NullPointerException("null algorithm name");
        }
        MessageDigestSpi spi = engineFor(algorithm);
        if (spi == null) {
            throw new NoSuchAlgorithmException(algorithm + " MessageDigest not available");
        }
        return new Delegate(spi, algorithm);
    }

    public static MessageDigest getInstance(String algorithm, String provider)
            throws NoSuchAlgorithmException, NoSuchProviderException {
        if (provider == null || provider.length() == 0) {
            throw new IllegalArgumentException("missing provider");
        }
        throw new NoSuchProviderException("no such provider: " + provider);
    }

    private static MessageDigestSpi engineFor(String algorithm) {
        String a = algorithm.toUpperCase();
        if (a.equals("SHA-1") || a.equals("SHA") || a.equals("SHA1")) {
            return new orvo.security.SHA1();
        }
        if (a.equals("MD5")) {
            return new orvo.security.MD5();
        }
        return null;
    }

    public void update(byte input) {
        engineUpdate(input);
        inUse = true;
    }

    public void update(byte[] input, int offset, int len) {
        if (input == null) {
            throw new IllegalArgumentException("No input buffer given");
        }
        if (input.length - offset < len) {
            throw new IllegalArgumentException("Input buffer too short");
        }
        if (offset < 0 || len < 0) {
            throw new ArrayIndexOutOfBoundsException();
        }
        engineUpdate(input, offset, len);
        inUse = true;
    }

    public void update(byte[] input) {
        engineUpdate(input, 0, input.length);
        inUse = true;
    }

    public final void update(ByteBuffer input) {
        if (input == null) {
            throw new NullPointerException();
        }
        engineUpdate(input);
        inUse = true;
    }

    public byte[] digest() {
        byte[] result = engineDigest();
        inUse = false;
        return result;
    }

    public int digest(byte[] buf, int offset, int len) throws DigestException {
        if (buf == null) {
            throw new IllegalArgumentException("No output buffer given");
        }
        if (offset < 0 || len < 0 || offset > buf.length - len) {
            throw new IllegalArgumentException("Output buffer too small for specified offset and length");
        }
        int n = engineDigest(buf, offset, len);
        inUse = false;
        return n;
    }

    public byte[] digest(byte[] input) {
        update(input);
        return digest();
    }

    public String toString() {
        return algorithm + " Message Digest, " + (inUse ? "<in progress>" : "<initialized>") + "\n";
    }

    public static boolean isEqual(byte[] digesta, byte[] digestb) {
        if (digesta == digestb) {
            return true;
        }
        if (digesta == null || digestb == null || digesta.length != digestb.length) {
            return false;
        }
        int diff = 0;
        for (int i = 0; i < digesta.length; i++) {
            diff |= digesta[i] ^ digestb[i];
        }
        return diff == 0;
    }

    public void reset() {
        engineReset();
        inUse = false;
    }

    public final String getAlgorithm() {
        return algorithm;
    }

    public final int getDigestLength() {
        int n = engineGetDigestLength();
        if (n == 0) {
            try {
                return ((MessageDigest) clone()).digest().length;
            } catch (CloneNotSupportedException e) {
                return 0;
            }
        }
        return n;
    }

    public Object clone() throws CloneNotSupportedException {
        if (this instanceof Cloneable) {
            return super.clone();
        }
        throw new CloneNotSupportedException();
    }

    /** A MessageDigest over one of the library's engines. */
    private static final class Delegate extends MessageDigest implements Cloneable {
        private final MessageDigestSpi spi;

        Delegate(MessageDigestSpi spi, String algorithm) {
            super(algorithm);
            this.spi = spi;
        }

        // The engines' protected methods are reachable here: they are declared in this
        // package, by MessageDigestSpi.
        protected int engineGetDigestLength() {
            return spi.engineGetDigestLength();
        }

        protected void engineUpdate(byte input) {
            spi.engineUpdate(input);
        }

        protected void engineUpdate(byte[] input, int offset, int len) {
            spi.engineUpdate(input, offset, len);
        }

        protected void engineUpdate(ByteBuffer input) {
            spi.engineUpdate(input);
        }

        protected byte[] engineDigest() {
            return spi.engineDigest();
        }

        protected int engineDigest(byte[] buf, int offset, int len) throws DigestException {
            return spi.engineDigest(buf, offset, len);
        }

        protected void engineReset() {
            spi.engineReset();
        }

        public Object clone() throws CloneNotSupportedException {
            return new Delegate((MessageDigestSpi) spi.clone(), getAlgorithm());
        }
    }
}
