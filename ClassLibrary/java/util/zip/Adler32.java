package java.util.zip;

/** The Adler-32 checksum of the zlib format; value (1 when empty) is kept by the natives. */
public class Adler32 implements Checksum {
    private int value = 1;

    public Adler32() {
    }

    public native void update(int b);

    public native void update(byte[] b, int off, int len);

    public void update(byte[] b) {
        update(b, 0, b.length);
    }

    public long getValue() {
        return value & 0xffffffffL;
    }

    public void reset() {
        value = 1;
    }
}
