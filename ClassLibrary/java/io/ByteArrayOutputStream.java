package java.io;

public class ByteArrayOutputStream extends OutputStream {
    protected byte[] buf;
    protected int count;

    public ByteArrayOutputStream() {
        this(32);
    }

    public ByteArrayOutputStream(int size) {
        if (size < 0) {
            throw new IllegalArgumentException("Negative initial size: " + size);
        }
        buf = new byte[size];
    }

    private void ensure(int needed) {
        if (needed > buf.length) {
            byte[] grown = new byte[Math.max(needed, buf.length * 2)];
            System.arraycopy(buf, 0, grown, 0, count);
            buf = grown;
        }
    }

    public synchronized void write(int b) {
        ensure(count + 1);
        buf[count++] = (byte) b;
    }

    public synchronized void write(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        ensure(count + len);
        System.arraycopy(b, off, buf, count, len);
        count += len;
    }

    public synchronized void writeTo(OutputStream out) throws IOException {
        out.write(buf, 0, count);
    }

    public synchronized void reset() {
        count = 0;
    }

    public synchronized int size() {
        return count;
    }

    public synchronized byte[] toByteArray() {
        byte[] copy = new byte[count];
        System.arraycopy(buf, 0, copy, 0, count);
        return copy;
    }

    /** The bytes decoded as ISO-8859-1, one character per byte. */
    public synchronized String toString() {
        char[] chars = new char[count];
        for (int i = 0; i < count; i++) {
            chars[i] = (char) (buf[i] & 0xff);
        }
        return new String(chars);
    }

    /** The bytes decoded in the named encoding. */
    public synchronized String toString(String charsetName) throws UnsupportedEncodingException {
        return new String(buf, 0, count, charsetName);
    }

    /** @deprecated each character is hibyte above one of the bytes. */
    public synchronized String toString(int hibyte) {
        return new String(buf, hibyte, 0, count);
    }
}
