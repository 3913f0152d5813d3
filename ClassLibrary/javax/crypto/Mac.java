package javax.crypto;

import java.nio.ByteBuffer;
import java.security.InvalidAlgorithmParameterException;
import java.security.InvalidKeyException;
import java.security.Key;
import java.security.NoSuchAlgorithmException;
import java.security.NoSuchProviderException;
import java.security.spec.AlgorithmParameterSpec;

/**
 * A message authentication code: HmacMD5 and HmacSHA1 (HMAC over the library's MD5 and
 * SHA-1 digests). Names are matched without regard to case.
 */
public class Mac implements Cloneable {
    private final MacSpi spi;
    private final String algorithm;
    private boolean initialized;

    private Mac(MacSpi macSpi, String algorithm) {
        this.spi = macSpi;
        this.algorithm = algorithm;
    }

    public static final Mac getInstance(String algorithm) throws NoSuchAlgorithmException {
        if (algorithm == null) {
            throw new NullPointerException("null algorithm name");
        }
        String a = algorithm.toUpperCase();
        if (a.equals("HMACMD5")) {
            return new Mac(new orvo.security.Hmac("MD5"), algorithm);
        }
        if (a.equals("HMACSHA1")) {
            return new Mac(new orvo.security.Hmac("SHA-1"), algorithm);
        }
        throw new NoSuchAlgorithmException("Algorithm " + algorithm + " not available");
    }

    public static final Mac getInstance(String algorithm, String provider) throws NoSuchAlgorithmException,
            NoSuchProviderException {
        if (provider == null || provider.length() == 0) {
            throw new IllegalArgumentException("Missing provider");
        }
        throw new NoSuchProviderException("No such provider: " + provider);
    }

    public final String getAlgorithm() {
        return algorithm;
    }

    public final int getMacLength() {
        return spi.engineGetMacLength();
    }

    public final void init(Key key) throws InvalidKeyException {
        try {
            init(key, null);
        } catch (InvalidAlgorithmParameterException e) {
            throw new InvalidKeyException("init() failed", e);
        }
    }

    public final void init(Key key, AlgorithmParameterSpec params) throws InvalidKeyException,
            InvalidAlgorithmParameterException {
        spi.engineInit(key, params);
        initialized = true;
    }

    private void checkInitialized() {
        if (!initialized) {
            throw new IllegalStateException("MAC not initialized");
        }
    }

    public final void update(byte input) {
        checkInitialized();
        spi.engineUpdate(input);
    }

    public final void update(byte[] input) {
        checkInitialized();
        if (input != null) {
            spi.engineUpdate(input, 0, input.length);
        }
    }

    public final void update(byte[] input, int offset, int len) {
        checkInitialized();
        if (input != null) {
            if (offset < 0 || len > input.length - offset || len < 0) {
                throw new IllegalArgumentException("Bad arguments");
            }
            spi.engineUpdate(input, offset, len);
        }
    }

    public final void update(ByteBuffer input) {
        checkInitialized();
        if (input == null) {
            throw new IllegalArgumentException("Buffer must not be null");
        }
        spi.engineUpdate(input);
    }

    public final byte[] doFinal() {
        checkInitialized();
        byte[] mac = spi.engineDoFinal();
        spi.engineReset();
        return mac;
    }

    public final void doFinal(byte[] output, int outOffset) throws ShortBufferException {
        checkInitialized();
        int length = getMacLength();
        if (output == null || output.length - outOffset < length) {
            throw new ShortBufferException("Cannot store MAC in output buffer");
        }
        byte[] mac = doFinal();
        System.arraycopy(mac, 0, output, outOffset, length);
    }

    public final byte[] doFinal(byte[] input) {
        checkInitialized();
        update(input);
        return doFinal();
    }

    public final void reset() {
        spi.engineReset();
    }

    public final Object clone() throws CloneNotSupportedException {
        Mac copy = new Mac((MacSpi) spi.clone(), algorithm);
        copy.initialized = initialized;
        return copy;
    }
}
