package java.util.zip;

import java.io.FilterInputStream;
import java.io.IOException;
import java.io.InputStream;

/** Reads the underlying stream and returns its bytes deflated. */
public class DeflaterInputStream extends FilterInputStream {
    protected final Deflater def;
    protected final byte[] buf;

    private final boolean usesDefaultDeflater;
    private boolean reachedEnd;
    private boolean closed;

    public DeflaterInputStream(InputStream in) {
        this(in, new Deflater(), 512, true);
    }

    public DeflaterInputStream(InputStream in, Deflater defl) {
        this(in, defl, 512, false);
    }

    public DeflaterInputStream(InputStream in, Deflater defl, int bufLen) {
        this(in, defl, bufLen, false);
    }

    private DeflaterInputStream(InputStream in, Deflater defl, int bufLen, boolean own) {
        super(in);
        if (in == null || defl == null) {
            throw new NullPointerException();
        }
        if (bufLen < 1) {
            throw new IllegalArgumentException("Buffer size < 1");
        }
        def = defl;
        buf = new byte[bufLen];
        usesDefaultDeflater = own;
    }

    private void ensureOpen() throws IOException {
        if (closed) {
            throw new IOException("Stream closed");
        }
    }

    public int read() throws IOException {
        byte[] b = new byte[1];
        return read(b, 0, 1) <= 0 ? -1 : b[0] & 0xff;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        ensureOpen();
        if (b == null) {
            throw new NullPointerException("Null buffer for read");
        }
        if (off < 0 || len < 0 || len > b.length - off) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return 0;
        }
        int total = 0;
        while (len > 0 && !def.finished()) {
            if (def.needsInput()) {
                int n = in.read(buf, 0, buf.length);
                if (n < 0) {
                    def.finish();
                } else if (n > 0) {
                    def.setInput(buf, 0, n);
                }
            }
            int n = def.deflate(b, off, len);
            total += n;
            off += n;
            len -= n;
        }
        if (total == 0 && def.finished()) {
            reachedEnd = true;
            return -1;
        }
        return total;
    }

    public long skip(long n) throws IOException {
        if (n < 0) {
            throw new IllegalArgumentException("negative skip length");
        }
        ensureOpen();
        byte[] b = new byte[512];
        long total = 0;
        while (total < n) {
            int r = read(b, 0, (int) Math.min(b.length, n - total));
            if (r < 0) {
                break;
            }
            total += r;
        }
        return total;
    }

    public int available() throws IOException {
        ensureOpen();
        return reachedEnd ? 0 : 1;
    }

    public void close() throws IOException {
        if (!closed) {
            if (usesDefaultDeflater) {
                def.end();
            }
            in.close();
            closed = true;
        }
    }

    public boolean markSupported() {
        return false;
    }

    public void mark(int limit) {
    }

    public void reset() throws IOException {
        throw new IOException("mark/reset not supported");
    }
}
