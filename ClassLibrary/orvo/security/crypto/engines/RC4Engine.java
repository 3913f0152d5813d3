package orvo.security.crypto.engines;

/** The RC4 stream cipher. engineState is the 256-byte permutation, x and y its two indices. */
public class RC4Engine {
    private int x;
    private int y;
    private byte[] engineState;

    public RC4Engine() {
    }

    /** Keys the cipher; the key must hold 1 to 256 bytes. */
    public void init(byte[] key) {
        if (key == null || key.length == 0 || key.length > 256) {
            throw new IllegalArgumentException("RC4 key length must be 1 to 256 bytes");
        }
        byte[] s = new byte[256];
        for (int i = 0; i < 256; i++) {
            s[i] = (byte) i;
        }
        int j = 0;
        for (int i = 0; i < 256; i++) {
            j = (j + (s[i] & 0xff) + (key[i % key.length] & 0xff)) & 0xff;
            byte t = s[i];
            s[i] = s[j];
            s[j] = t;
        }
        engineState = s;
        x = 0;
        y = 0;
    }

    public String getAlgorithmName() {
        return "RC4";
    }

    public byte returnByte(byte in) {
        byte[] s = engineState;
        x = (x + 1) & 0xff;
        y = (y + (s[x] & 0xff)) & 0xff;
        byte t = s[x];
        s[x] = s[y];
        s[y] = t;
        return (byte) (in ^ s[((s[x] & 0xff) + (s[y] & 0xff)) & 0xff]);
    }

    /** Encrypts or decrypts len bytes of in into out. */
    public void processBytes(byte[] in, int inOff, int len, byte[] out, int outOff) {
        if (engineState == null) {
            throw new IllegalStateException("RC4 engine not initialised");
        }
        if (inOff < 0 || len < 0 || inOff > in.length - len || outOff < 0 || outOff > out.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
        nat_processBytes(in, inOff, len, out, outOff, this);
    }

    private static native void nat_processBytes(byte[] in, int inOff, int len, byte[] out, int outOff,
            RC4Engine engine);

    public void reset(byte[] key) {
        init(key);
    }
}
