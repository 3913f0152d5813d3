package java.util.zip;

/** The CRC-32 of the zip format (polynomial 0xEDB88320, reflected); value is read by the virtual machine. */
public class CRC32 implements Checksum {
    private int value;

    public CRC32() {
    }

    public void update(int b) {
        int c = ~value ^ (b & 0xff);
        for (int k = 0; k < 8; k++) {
            c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
        }
        value = ~c;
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
        value = 0;
    }
}
