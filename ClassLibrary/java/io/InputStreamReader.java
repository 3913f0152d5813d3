package java.io;

/** Reads characters decoded from a byte stream: in the default charset unless another is named. */
public class InputStreamReader extends Reader {
    private final InputStream in;
    private final int kind;
    private final CharCoding decoder;
    private final byte[] bytes = new byte[8192];
    private final char[] chars = new char[CharCoding.maxChars(8192)];
    private int next;
    private int end;
    private boolean atEnd;
    private boolean closed;

    public InputStreamReader(InputStream in) {
        this(in, CharCoding.defaultKind());
    }

    public InputStreamReader(InputStream in, String charsetName) throws UnsupportedEncodingException {
        this(in, CharCoding.forName(charsetName));
    }

    public InputStreamReader(InputStream in, java.nio.charset.Charset charset) {
        this(in, CharCoding.forCharset(charset));
    }

    private InputStreamReader(InputStream in, int kind) {
        super(in);
        this.in = in;
        this.kind = kind;
        this.decoder = new CharCoding(kind);
    }

    public String getEncoding() {
        return closed ? null : CharCoding.historicalName(kind);
    }

    // Decodes more bytes; false at the end of the stream with nothing left.
    private boolean fill() throws IOException {
        while (next == end) {
            if (atEnd) {
                return false;
            }
            next = 0;
            int n = in.read(bytes, 0, bytes.length);
            if (n < 0) {
                atEnd = true;
                end = decoder.finishDecoding(chars, 0);
            } else {
                end = decoder.decode(bytes, 0, n, chars, 0);
            }
        }
        return true;
    }

    private void checkOpen() throws IOException {
        if (closed) {
            throw new IOException("Stream closed");
        }
    }

    public int read() throws IOException {
        synchronized (lock) {
            checkOpen();
            return fill() ? chars[next++] : -1;
        }
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (off < 0 || len < 0 || off > cbuf.length - len) {
                throw new IndexOutOfBoundsException();
            }
            if (len == 0) {
                return 0;
            }
            if (!fill()) {
                return -1;
            }
            int n = Math.min(len, end - next);
            System.arraycopy(chars, next, cbuf, off, n);
            next += n;
            return n;
        }
    }

    public boolean ready() throws IOException {
        synchronized (lock) {
            checkOpen();
            return next < end || in.available() > 0;
        }
    }

    public void close() throws IOException {
        synchronized (lock) {
            if (!closed) {
                closed = true;
                in.close();
            }
        }
    }
}
