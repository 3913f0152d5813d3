package java.io;

/**
 * Writes characters encoded onto a byte stream: in the default charset unless another is named.
 * Encoded bytes wait in a buffer until it fills or the writer is flushed.
 */
public class OutputStreamWriter extends Writer {
    private static final int CHUNK = 2048;

    private final OutputStream out;
    private final int kind;
    private final CharCoding encoder;
    private final byte[] bytes = new byte[CharCoding.maxBytes(CHUNK) + CHUNK * 3];
    private int count;
    private boolean closed;

    public OutputStreamWriter(OutputStream out) {
        this(out, CharCoding.defaultKind());
    }

    public OutputStreamWriter(OutputStream out, String charsetName) throws UnsupportedEncodingException {
        this(out, CharCoding.forName(charsetName));
    }

    public OutputStreamWriter(OutputStream out, java.nio.charset.Charset charset) {
        this(out, CharCoding.forCharset(charset));
    }

    private OutputStreamWriter(OutputStream out, int kind) {
        super(out);
        this.out = out;
        this.kind = kind;
        this.encoder = new CharCoding(kind);
    }

    public String getEncoding() {
        return closed ? null : CharCoding.historicalName(kind);
    }

    private void checkOpen() throws IOException {
        if (closed) {
            throw new IOException("Stream closed");
        }
    }

    // Makes sure the buffer has room for the bytes of CHUNK more characters.
    private void makeRoom() throws IOException {
        if (count > bytes.length - CharCoding.maxBytes(CHUNK)) {
            flushBuffer();
        }
    }

    void flushBuffer() throws IOException {
        if (count > 0) {
            out.write(bytes, 0, count);
            count = 0;
        }
    }

    public void write(int c) throws IOException {
        char[] one = {(char) c};
        write(one, 0, 1);
    }

    public void write(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (off < 0 || len < 0 || off > cbuf.length - len) {
                throw new IndexOutOfBoundsException();
            }
            while (len > 0) {
                makeRoom();
                int n = Math.min(len, CHUNK);
                count += encoder.encode(cbuf, off, n, bytes, count);
                off += n;
                len -= n;
            }
        }
    }

    public void write(String str, int off, int len) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (off < 0 || len < 0 || off > str.length() - len) {
                throw new IndexOutOfBoundsException();
            }
            while (len > 0) {
                makeRoom();
                int n = Math.min(len, CHUNK);
                count += encoder.encode(str, off, n, bytes, count);
                off += n;
                len -= n;
            }
        }
    }

    public void flush() throws IOException {
        synchronized (lock) {
            checkOpen();
            flushBuffer();
            out.flush();
        }
    }

    public void close() throws IOException {
        synchronized (lock) {
            if (closed) {
                return;
            }
            count += encoder.finishEncoding(bytes, count);
            try {
                flushBuffer();
                out.flush();
            } finally {
                closed = true;
                out.close();
            }
        }
    }
}
