package java.util.zip;

import java.io.IOException;
import java.io.InputStream;

/** The bytes of one entry's data inside a zip file, read through the file's lock. */
final class ZipFileRegion extends InputStream {
    private final ZipFile zip;
    private long position;
    private long remaining;
    private boolean closed;

    ZipFileRegion(ZipFile zip, long start, long length) {
        this.zip = zip;
        this.position = start;
        this.remaining = length;
    }

    public int read() throws IOException {
        byte[] b = new byte[1];
        return read(b, 0, 1) == -1 ? -1 : b[0] & 0xff;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (closed) {
            throw new IOException("Stream closed");
        }
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        if (remaining <= 0) {
            return -1;
        }
        if (len == 0) {
            return 0;
        }
        int n = zip.readAt(position, b, off, (int) Math.min(len, remaining));
        if (n == -1) {
            throw new ZipException("unexpected EOF");
        }
        position += n;
        remaining -= n;
        return n;
    }

    public long skip(long n) {
        long k = Math.max(0, Math.min(n, remaining));
        position += k;
        remaining -= k;
        return k;
    }

    public int available() {
        return (int) Math.min(remaining, Integer.MAX_VALUE);
    }

    public void close() {
        if (!closed) {
            closed = true;
            zip.regionClosed(this);
        }
    }
}
