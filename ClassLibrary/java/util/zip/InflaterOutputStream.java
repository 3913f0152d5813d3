package java.util.zip;

import java.io.FilterOutputStream;
import java.io.IOException;
import java.io.OutputStream;

/** Inflates what is written to it and writes the result to the underlying stream. */
public class InflaterOutputStream extends FilterOutputStream {
    protected final Inflater inf;
    protected final byte[] buf;

    private final boolean usesDefaultInflater;
    private boolean closed;

    public InflaterOutputStream(OutputStream out) {
        this(out, new Inflater(), 512, true);
    }

    public InflaterOutputStream(OutputStream out, Inflater infl) {
        this(out, infl, 512, false);
    }

    public InflaterOutputStream(OutputStream out, Inflater infl, int bufLen) {
        this(out, infl, bufLen, false);
    }

    private InflaterOutputStream(OutputStream out, Inflater infl, int bufLen, boolean own) {
        super(out);
        if (out == null || infl == null) {
            throw new NullPointerException();
        }
        if (bufLen <= 0) {
            throw new IllegalArgumentException("Buffer size < 1");
        }
        inf = infl;
        buf = new byte[bufLen];
        usesDefaultInflater = own;
    }

    private void ensureOpen() throws IOException {
        if (closed) {
            throw new IOException("Stream closed");
        }
    }

    public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        ensureOpen();
        if (b == null) {
            throw new NullPointerException("Null buffer for read");
        }
        if (off < 0 || len < 0 || len > b.length - off) {
            throw new IndexOutOfBoundsException();
        }
        try {
            while (len > 0) {
                if (inf.needsInput()) {
                    int part = Math.min(len, 512);
                    inf.setInput(b, off, part);
                    off += part;
                    len -= part;
                }
                drain();
                if (inf.finished()) {
                    break;
                }
            }
        } catch (DataFormatException e) {
            String s = e.getMessage();
            throw new ZipException(s != null ? s : "Invalid ZLIB data format");
        }
    }

    // Inflates until the inflater wants input, asks for a dictionary or is done.
    private void drain() throws IOException, DataFormatException {
        while (true) {
            int n = inf.inflate(buf, 0, buf.length);
            if (n > 0) {
                out.write(buf, 0, n);
            } else if (inf.finished() || inf.needsDictionary() || inf.needsInput()) {
                return;
            } else {
                throw new ZipException("invalid stored block lengths");
            }
        }
    }

    public void finish() throws IOException {
        ensureOpen();
        try {
            drain();
        } catch (DataFormatException e) {
            String s = e.getMessage();
            throw new ZipException(s != null ? s : "Invalid ZLIB data format");
        }
    }

    public void flush() throws IOException {
        ensureOpen();
        if (!inf.finished()) {
            finish();
        }
        out.flush();
    }

    public void close() throws IOException {
        if (!closed) {
            try {
                finish();
            } finally {
                if (usesDefaultInflater) {
                    inf.end();
                }
                out.close();
                closed = true;
            }
        }
    }
}
