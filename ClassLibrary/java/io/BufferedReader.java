package java.io;

/** Reads characters through a buffer and gives whole lines. */
public class BufferedReader extends Reader {
    private Reader in;
    private char[] buf;
    private int next;
    private int end;
    // A '\r' ended the last line: a '\n' right after it belongs to that line. LineNumberReader
    // sets it too, for a '\r' that read() returned.
    boolean dropNextLF;
    private int markedAt = -1;
    private int markLimit;
    private boolean markedDropNextLF;

    public BufferedReader(Reader in) {
        this(in, 8192);
    }

    public BufferedReader(Reader in, int size) {
        super(in);
        if (size <= 0) {
            throw new IllegalArgumentException("Buffer size <= 0");
        }
        this.in = in;
        this.buf = new char[size];
    }

    private void checkOpen() throws IOException {
        if (in == null) {
            throw new IOException("Stream closed");
        }
    }

    // Reads more characters, keeping a marked stretch; false at the end of the stream.
    private boolean fill() throws IOException {
        int keep = 0;
        if (markedAt >= 0) {
            int marked = end - markedAt;
            if (marked >= markLimit) {
                markedAt = -1;
            } else {
                if (markLimit > buf.length) {
                    char[] grown = new char[markLimit];
                    System.arraycopy(buf, markedAt, grown, 0, marked);
                    buf = grown;
                } else {
                    System.arraycopy(buf, markedAt, buf, 0, marked);
                }
                markedAt = 0;
                keep = marked;
            }
        }
        next = keep;
        end = keep;
        int n;
        do {
            n = in.read(buf, keep, buf.length - keep);
        } while (n == 0);
        if (n < 0) {
            return false;
        }
        end = keep + n;
        return true;
    }

    public int read() throws IOException {
        synchronized (lock) {
            checkOpen();
            while (true) {
                if (next >= end && !fill()) {
                    return -1;
                }
                char c = buf[next++];
                if (dropNextLF) {
                    dropNextLF = false;
                    if (c == '\n') {
                        continue;
                    }
                }
                return c;
            }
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
            if (next >= end && !fill()) {
                return -1;
            }
            if (dropNextLF) {
                dropNextLF = false;
                if (buf[next] == '\n') {
                    next++;
                    if (next >= end && !fill()) {
                        return -1;
                    }
                }
            }
            int n = Math.min(len, end - next);
            System.arraycopy(buf, next, cbuf, off, n);
            next += n;
            return n;
        }
    }

    /** The next line without its terminator ("\n", "\r" or "\r\n"); null at the end. */
    public String readLine() throws IOException {
        synchronized (lock) {
            checkOpen();
            StringBuilder line = null;
            while (true) {
                if (next >= end && !fill()) {
                    return line == null ? null : line.toString();
                }
                if (dropNextLF) {
                    dropNextLF = false;
                    if (buf[next] == '\n') {
                        next++;
                        continue;
                    }
                }
                int start = next;
                while (next < end && buf[next] != '\n' && buf[next] != '\r') {
                    next++;
                }
                if (line == null) {
                    line = new StringBuilder(next - start + 16);
                }
                line.append(new String(buf, start, next - start));
                if (next < end) {
                    dropNextLF = buf[next] == '\r';
                    next++;
                    return line.toString();
                }
            }
        }
    }

    public long skip(long n) throws IOException {
        if (n < 0) {
            throw new IllegalArgumentException("skip value is negative");
        }
        long left = n;
        while (left > 0 && read() != -1) {
            left--;
        }
        return n - left;
    }

    public boolean ready() throws IOException {
        synchronized (lock) {
            checkOpen();
            return next < end || in.ready();
        }
    }

    public boolean markSupported() {
        return true;
    }

    public void mark(int markLimit) throws IOException {
        if (markLimit < 0) {
            throw new IllegalArgumentException("Read-ahead limit < 0");
        }
        synchronized (lock) {
            checkOpen();
            this.markLimit = markLimit;
            markedAt = next;
            markedDropNextLF = dropNextLF;
        }
    }

    public void reset() throws IOException {
        synchronized (lock) {
            checkOpen();
            if (markedAt < 0) {
                throw new IOException("Stream not marked");
            }
            next = markedAt;
            dropNextLF = markedDropNextLF;
        }
    }

    public void close() throws IOException {
        synchronized (lock) {
            if (in != null) {
                in.close();
                in = null;
                buf = null;
            }
        }
    }
}
