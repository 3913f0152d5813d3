package java.io;

/**
 * Writes characters encoded onto a byte stream: in the default charset unless another is named.
 * Encoded bytes wait in a buffer until it fills or the writer is flushed. A writer made
 * with a CharsetEncoder encodes through it, and input the encoder reports throws.
 */
public class OutputStreamWriter extends Writer {
    private static final int CHUNK = 2048;

    private final OutputStream out;
    private final int kind;
    private final CharCoding encoder;
    private final byte[] bytes = new byte[CharCoding.maxBytes(CHUNK) + CHUNK * 3];
    private int count;
    private boolean closed;
    // The given encoder, or null; a high surrogate that waits for its partner.
    private final java.nio.charset.CharsetEncoder coder;
    private char[] leftover;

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
        this.coder = null;
    }

    public OutputStreamWriter(OutputStream out, java.nio.charset.CharsetEncoder enc) {
        super(out);
        if (enc == null) {
            throw new NullPointerException("charset encoder");
        }
        this.out = out;
        this.kind = CharCoding.lookup(enc.charset().name());
        this.encoder = null;
        this.coder = enc;
    }

    public String getEncoding() {
        if (closed) {
            return null;
        }
        return kind >= 0 ? CharCoding.historicalName(kind) : coder.charset().name();
    }

    // Encodes chars[off, off + len) through the given encoder, emptying the buffer
    // whenever it fills; a high surrogate at the end waits for the next call.
    private void encodeThroughCoder(char[] chars, int off, int len, boolean endOfInput) throws IOException {
        if (leftover != null) {
            char[] joined = new char[len + 1];
            joined[0] = leftover[0];
            System.arraycopy(chars, off, joined, 1, len);
            leftover = null;
            chars = joined;
            off = 0;
            len++;
        }
        java.nio.CharBuffer in = java.nio.CharBuffer.wrap(chars, off, len);
        java.nio.ByteBuffer buffer = java.nio.ByteBuffer.wrap(bytes);
        for (;;) {
            buffer.position(count);
            java.nio.charset.CoderResult result = coder.encode(in, buffer, endOfInput);
            if (result.isUnderflow() && endOfInput) {
                result = coder.flush(buffer);
            }
            count = buffer.position();
            if (result.isOverflow()) {
                flushBuffer();
                continue;
            }
            if (result.isError()) {
                result.throwException();
            }
            if (in.hasRemaining()) {
                leftover = new char[] {in.get()};
            }
            return;
        }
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
            if (coder != null) {
                encodeThroughCoder(cbuf, off, len, false);
                return;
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
            if (coder != null) {
                char[] chars = new char[len];
                str.getChars(off, off + len, chars, 0);
                encodeThroughCoder(chars, 0, len, false);
                return;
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
            try {
                if (coder != null) {
                    encodeThroughCoder(new char[0], 0, 0, true);
                } else {
                    count += encoder.finishEncoding(bytes, count);
                }
                flushBuffer();
                out.flush();
            } finally {
                closed = true;
                out.close();
            }
        }
    }
}
