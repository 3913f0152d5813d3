package java.util.zip;

/** The Adler-32 checksum of zlib; value (initially 1) is read by the virtual machine. */
public class Adler32 implements Checksum {
    private static final int BASE = 65521;

    private int value = 1;

    public Adler32() {
    }

    public void update(int b) {
        int s1 = value & 0xffff;
        int s2 = value >>> 16;
        s1 = (s1 + (b & 0xff)) % BASE;
        s2 = (s2 + s1) % BASE;
        value = s2 << 16 | s1;
    }

    public void update(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
        for (int i = 0; i < len; i++) {
            update(b[off + i]);
        }
    }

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
