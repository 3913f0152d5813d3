package java.io;

/**
 * @deprecated reads each character of a string as its low eight bits; a reader
 * (StringReader) keeps the characters whole.
 */
public class StringBufferInputStream extends InputStream {
    protected String buffer;
    protected int pos;
    protected int count;

    public StringBufferInputStream(String s) {
        this.buffer = s;
        this.count = s.length();
    }

    public synchronized int read() {
        return pos < count ? buffer.charAt(pos++) & 0xff : -1;
    }

    public synchronized int read(byte[] b, int off, int len) {
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || off > b.length || len < 0 || off + len > b.length || off + len < 0) {
            throw new IndexOutOfBoundsException();
        }
        if (pos >= count) {
            return -1;
        }
        int n = Math.min(count - pos, len);
        for (int i = 0; i < n; i++) {
            b[off + i] = (byte) buffer.charAt(pos++);
        }
        return n;
    }

    public synchronized long skip(long n) {
        if (n < 0) {
            return 0;
        }
        long skipped = Math.min(n, (long) count - pos);
        pos += (int) skipped;
        return skipped;
    }

    public synchronized int available() {
        return count - pos;
    }

    public synchronized void reset() {
        pos = 0;
    }
}
