package java.io;

/** A reader of the characters of a string; it marks and resets, and skips both ways. */
public class StringReader extends Reader {
    private String str;
    private final int length;
    private int next;
    private int mark;

    public StringReader(String s) {
        this.str = s;
        this.length = s.length();
    }

    private void checkOpen() throws IOException {
        if (str == null) {
            throw new IOException("Stream closed");
        }
    }

    public int read() throws IOException {
        synchronized (lock) {
            checkOpen();
            return next < length ? str.charAt(next++) : -1;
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
            if (next >= length) {
                return -1;
            }
            int n = Math.min(length - next, len);
            str.getChars(next, next + n, cbuf, off);
            next += n;
            return n;
        }
    }

    /**
     * Skips up to ns characters; a negative count skips backwards, to the start at most.
     * The count skipped, negative when backwards.
     */
    public long skip(long ns) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (next >= length) {
                return 0;
            }
            long n = Math.max(-next, Math.min(length - next, ns));
            next += (int) n;
            return n;
        }
    }

    public boolean ready() throws IOException {
        synchronized (lock) {
            checkOpen();
            return true;
        }
    }

    public boolean markSupported() {
        return true;
    }

    public void mark(int readAheadLimit) throws IOException {
        if (readAheadLimit < 0) {
            throw new IllegalArgumentException("Read-ahead limit < 0");
        }
        synchronized (lock) {
            checkOpen();
            mark = next;
        }
    }

    /** Back to the mark, or to the start when none was set. */
    public void reset() throws IOException {
        synchronized (lock) {
            checkOpen();
            next = mark;
        }
    }

    public void close() {
        str = null;
    }
}
