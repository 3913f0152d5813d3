package java.io;

/**
 * Reads characters decoded from a byte stream: in the default charset unless another is
 * named. A reader made with a CharsetDecoder decodes through it, and its malformed or
 * unmappable input throws when the decoder reports it.
 */
public class InputStreamReader extends Reader {
    private final InputStream in;
    private final int kind;
    private final CharCoding decoder;
    // The given decoder, or null; the bytes it has not used yet, and whether it
    // needs more of them before it can go on.
    private final java.nio.charset.CharsetDecoder coder;
    private java.nio.ByteBuffer unread;
    private boolean wantsInput;
    private boolean inputEnded;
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
        this.coder = null;
    }

    public InputStreamReader(InputStream in, java.nio.charset.CharsetDecoder dec) {
        super(in);
        if (dec == null) {
            throw new NullPointerException("charset decoder");
        }
        this.in = in;
        this.kind = CharCoding.lookup(dec.charset().name());
        this.decoder = null;
        this.coder = dec;
        this.unread = java.nio.ByteBuffer.wrap(bytes);
        this.unread.limit(0);
        this.wantsInput = true;
    }

    public String getEncoding() {
        if (closed) {
            return null;
        }
        return kind >= 0 ? CharCoding.historicalName(kind) : coder.charset().name();
    }

    // Decodes more bytes; false at the end of the stream with nothing left.
    private boolean fill() throws IOException {
        if (coder != null) {
            return fillThroughCoder();
        }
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

    // The same through the given decoder. Chars decoded before an error are read first;
    // the error throws when nothing else is left.
    private boolean fillThroughCoder() throws IOException {
        while (next == end) {
            if (atEnd) {
                return false;
            }
            if (wantsInput && !inputEnded) {
                unread.compact();
                int n = in.read(bytes, unread.position(), unread.remaining());
                if (n < 0) {
                    inputEnded = true;
                } else {
                    unread.position(unread.position() + n);
                }
                unread.flip();
            }
            java.nio.CharBuffer out = java.nio.CharBuffer.wrap(chars);
            java.nio.charset.CoderResult result = coder.decode(unread, out, inputEnded);
            if (result.isUnderflow() && inputEnded) {
                result = coder.flush(out);
                atEnd = result.isUnderflow();
            }
            next = 0;
            end = out.position();
            wantsInput = result.isUnderflow();
            if (result.isError() && end == 0) {
                result.throwException();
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
