package orvo.security;

import java.security.InvalidAlgorithmParameterException;
import java.security.InvalidKeyException;
import java.security.Key;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.security.spec.AlgorithmParameterSpec;
import java.util.Arrays;
import javax.crypto.MacSpi;

/**
 * HMAC over a 64-byte-block digest: MD(K xor opad, MD(K xor ipad, message)), with a key
 * longer than a block first replaced by its digest. The padded key lives only in the two
 * pad blocks, which init overwrites.
 */
public final class Hmac extends MacSpi implements Cloneable {
    private static final int BLOCK = 64;

    private MessageDigest inner;
    private MessageDigest outer;
    private byte[] innerPad = new byte[BLOCK];
    private byte[] outerPad = new byte[BLOCK];
    private boolean fresh = true;

    public Hmac(String digest) {
        try {
            inner = MessageDigest.getInstance(digest);
            outer = MessageDigest.getInstance(digest);
        } catch (NoSuchAlgorithmException e) {
            throw new InternalError(digest);
        }
    }

    protected int engineGetMacLength() {
        return inner.getDigestLength();
    }

    protected void engineInit(Key key, AlgorithmParameterSpec params) throws InvalidKeyException,
            InvalidAlgorithmParameterException {
        if (params != null) {
            throw new InvalidAlgorithmParameterException("HMAC does not use parameters");
        }
        if (key == null) {
            throw new InvalidKeyException("Secret key expected");
        }
        byte[] k = key.getEncoded();
        if (k == null) {
            throw new InvalidKeyException("Missing key data");
        }
        if (k.length > BLOCK) {
            byte[] hashed = inner.digest(k);
            Arrays.fill(k, (byte) 0);
            k = hashed;
        }
        for (int i = 0; i < BLOCK; i++) {
            byte b = i < k.length ? k[i] : 0;
            innerPad[i] = (byte) (b ^ 0x36);
            outerPad[i] = (byte) (b ^ 0x5c);
        }
        Arrays.fill(k, (byte) 0);
        engineReset();
    }

    private void start() {
        if (fresh) {
            inner.update(innerPad);
            fresh = false;
        }
    }

    protected void engineUpdate(byte input) {
        start();
        inner.update(input);
    }

    protected void engineUpdate(byte[] input, int offset, int len) {
        start();
        inner.update(input, offset, len);
    }

    protected byte[] engineDoFinal() {
        start();
        byte[] digest = inner.digest();
        outer.update(outerPad);
        outer.update(digest);
        byte[] mac = outer.digest();
        fresh = true;
        return mac;
    }

    protected void engineReset() {
        inner.reset();
        outer.reset();
        fresh = true;
    }

    public Object clone() throws CloneNotSupportedException {
        Hmac copy = (Hmac) super.clone();
        copy.inner = (MessageDigest) inner.clone();
        copy.outer = (MessageDigest) outer.clone();
        copy.innerPad = innerPad.clone();
        copy.outerPad = outerPad.clone();
        return copy;
    }
}
