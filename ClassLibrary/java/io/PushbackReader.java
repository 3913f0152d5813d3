package java.io;

/** A reader that can push characters back, up to its buffer's size; it does not mark. */
public class PushbackReader extends FilterReader {
    private char[] buf;
    /** Pushed-back characters are buf[pos, buf.length); pos == buf.length when there are none. */
    private int pos;

    public PushbackReader(Reader in, int size) {
        super(in);
        if (size <= 0) {
            throw new IllegalArgumentException("size <= 0");
        }
        buf = new char[size];
        pos = size;
    }

    public PushbackReader(Reader in) {
        this(in, 1);
    }

    private void checkOpen() throws IOException {
        if (buf == null) {
            throw new IOException("Stream closed");
        }
    }

    public int read() throws IOException {
        synchronized (lock) {
            checkOpen();
            return pos < buf.length ? buf[pos++] : super.read();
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
            int n = Math.min(buf.length - pos, len);
            System.arraycopy(buf, pos, cbuf, off, n);
            pos += n;
            if (n < len) {
                int more = super.read(cbuf, off + n, len - n);
                if (more == -1) {
                    return n == 0 ? -1 : n;
                }
                n += more;
            }
            return n;
        }
    }

    public void unread(int c) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (pos == 0) {
                throw new IOException("Pushback buffer overflow");
            }
            buf[--pos] = (char) c;
        }
    }

    /** Pushes back cbuf[off, off + len): cbuf[off] is read next. */
    public void unread(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (len > pos) {
                throw new IOException("Pushback buffer overflow");
            }
            pos -= len;
            System.arraycopy(cbuf, off, buf, pos, len);
        }
    }

    public void unread(char[] cbuf) throws IOException {
        unread(cbuf, 0, cbuf.length);
    }

    public boolean ready() throws IOException {
        synchronized (lock) {
            checkOpen();
            return pos < buf.length || super.ready();
        }
    }

    public long skip(long n) throws IOException {
        if (n < 0) {
            throw new IllegalArgumentException("skip value is negative");
        }
        synchronized (lock) {
            checkOpen();
            int fromBuffer = (int) Math.min(buf.length - pos, n);
            pos += fromBuffer;
            return n > fromBuffer ? fromBuffer + super.skip(n - fromBuffer) : fromBuffer;
        }
    }

    public boolean markSupported() {
        return false;
    }

    public void mark(int readAheadLimit) throws IOException {
        throw new IOException("mark/reset not supported");
    }

    public void reset() throws IOException {
        throw new IOException("mark/reset not supported");
    }

    public void close() throws IOException {
        synchronized (lock) {
            super.close();
            buf = null;
        }
    }
}
