package java.util.zip;

/** The CRC-32 of the zip and gzip formats; value is the running checksum the natives keep. */
public class CRC32 implements Checksum {
    private int value;

    public CRC32() {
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
        value = 0;
    }
}
