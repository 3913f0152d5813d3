package java.io;

/** Writes characters through a buffer; newLine writes the line separator "\n". */
public class BufferedWriter extends Writer {
    private Writer out;
    private final char[] buf;
    private int count;

    public BufferedWriter(Writer out) {
        this(out, 8192);
    }

    public BufferedWriter(Writer out, int size) {
        super(out);
        if (size <= 0) {
            throw new IllegalArgumentException("Buffer size <= 0");
        }
        this.out = out;
        this.buf = new char[size];
    }

    private void checkOpen() throws IOException {
        if (out == null) {
            throw new IOException("Stream closed");
        }
    }

    private void flushBuffer() throws IOException {
        if (count > 0) {
            out.write(buf, 0, count);
            count = 0;
        }
    }

    public void write(int c) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (count == buf.length) {
                flushBuffer();
            }
            buf[count++] = (char) c;
        }
    }

    public void write(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            checkOpen();
            if (off < 0 || len < 0 || off > cbuf.length - len) {
                throw new IndexOutOfBoundsException();
            }
            if (len >= buf.length) {
                flushBuffer();
                out.write(cbuf, off, len);
                return;
            }
            if (len > buf.length - count) {
                flushBuffer();
            }
            System.arraycopy(cbuf, off, buf, count, len);
            count += len;
        }
    }

    public void write(String s, int off, int len) throws IOException {
        synchronized (lock) {
            checkOpen();
            while (len > 0) {
                if (count == buf.length) {
                    flushBuffer();
                }
                int n = Math.min(len, buf.length - count);
                s.getChars(off, off + n, buf, count);
                count += n;
                off += n;
                len -= n;
            }
        }
    }

    public void newLine() throws IOException {
        write('\n');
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
            if (out == null) {
                return;
            }
            try {
                flushBuffer();
            } finally {
                out.close();
                out = null;
            }
        }
    }
}
