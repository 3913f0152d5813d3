package java.util.zip;

import java.io.EOFException;
import java.io.FilterInputStream;
import java.io.IOException;
import java.io.InputStream;

/** Reads compressed data from the underlying stream and returns it inflated. */
public class InflaterInputStream extends FilterInputStream {
    protected Inflater inf;
    protected byte[] buf;
    protected int len;

    boolean usesDefaultInflater;
    private boolean closed;
    private boolean reachedEnd;
    private final byte[] single = new byte[1];

    public InflaterInputStream(InputStream in, Inflater inf, int size) {
        super(in);
        if (in == null || inf == null) {
            throw new NullPointerException();
        }
        if (size <= 0) {
            throw new IllegalArgumentException("buffer size <= 0");
        }
        this.inf = inf;
        this.buf = new byte[size];
    }

    public InflaterInputStream(InputStream in, Inflater inf) {
        this(in, inf, 512);
    }

    public InflaterInputStream(InputStream in) {
        this(in, new Inflater(), 512);
        usesDefaultInflater = true;
    }

    void ensureOpen() throws IOException {
        if (closed) {
            throw new IOException("Stream closed");
        }
    }

    public int read() throws IOException {
        ensureOpen();
        return read(single, 0, 1) == -1 ? -1 : single[0] & 0xff;
    }

    public int read(byte[] b, int off, int count) throws IOException {
        ensureOpen();
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || count < 0 || count > b.length - off) {
            throw new IndexOutOfBoundsException();
        }
        if (count == 0) {
            return 0;
        }
        try {
            while (true) {
                int before = inf.getRemaining();
                int n = inf.inflate(b, off, count);
                if (n > 0) {
                    return n;
                }
                if (inf.finished() || inf.needsDictionary()) {
                    reachedEnd = true;
                    return -1;
                }
                if (inf.needsInput()) {
                    fill();
                } else if (inf.getRemaining() == before) {
                    // Input and room, yet no progress: the data cannot go on.
                    throw new ZipException("invalid stored block lengths");
                }
            }
        } catch (DataFormatException e) {
            String s = e.getMessage();
            throw new ZipException(s != null ? s : "Invalid ZLIB data format");
        }
    }

    public int available() throws IOException {
        ensureOpen();
        return reachedEnd ? 0 : 1;
    }

    public long skip(long n) throws IOException {
        if (n < 0) {
            throw new IllegalArgumentException("negative skip length");
        }
        ensureOpen();
        int max = (int) Math.min(n, Integer.MAX_VALUE);
        byte[] b = new byte[Math.min(max, 512)];
        long total = 0;
        while (total < max) {
            int r = read(b, 0, (int) Math.min(b.length, max - total));
            if (r == -1) {
                reachedEnd = true;
                break;
            }
            total += r;
        }
        return total;
    }

    public void close() throws IOException {
        if (!closed) {
            if (usesDefaultInflater) {
                inf.end();
            }
            in.close();
            closed = true;
        }
    }

    protected void fill() throws IOException {
        ensureOpen();
        len = in.read(buf, 0, buf.length);
        if (len == -1) {
            throw new EOFException("Unexpected end of ZLIB input stream");
        }
        inf.setInput(buf, 0, len);
    }

    public boolean markSupported() {
        return false;
    }

    public synchronized void mark(int readlimit) {
    }

    public synchronized void reset() throws IOException {
        throw new IOException("mark/reset not supported");
    }
}
