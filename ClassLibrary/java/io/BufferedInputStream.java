package java.io;

/** Reads bytes through a buffer; supports mark and reset within the read-ahead limit. */
public class BufferedInputStream extends FilterInputStream {
    protected volatile byte[] buf;
    protected int count;
    protected int pos;
    protected int markpos = -1;
    protected int marklimit;

    public BufferedInputStream(InputStream in) {
        this(in, 8192);
    }

    public BufferedInputStream(InputStream in, int size) {
        super(in);
        if (size <= 0) {
            throw new IllegalArgumentException("Buffer size <= 0");
        }
        buf = new byte[size];
    }

    private InputStream input() throws IOException {
        if (in == null || buf == null) {
            throw new IOException("Stream closed");
        }
        return in;
    }

    // Reads more bytes behind those kept for a mark; the count read, -1 at the end.
    private int fill() throws IOException {
        InputStream source = input();
        if (markpos < 0) {
            pos = 0;
        } else if (pos >= buf.length) {
            if (markpos > 0) {
                int kept = pos - markpos;
                System.arraycopy(buf, markpos, buf, 0, kept);
                pos = kept;
                markpos = 0;
            } else if (buf.length >= marklimit) {
                markpos = -1;
                pos = 0;
            } else {
                int size = Math.min(pos * 2, marklimit);
                byte[] grown = new byte[size];
                System.arraycopy(buf, 0, grown, 0, pos);
                buf = grown;
            }
        }
        count = pos;
        int n = source.read(buf, pos, buf.length - pos);
        if (n > 0) {
            count = pos + n;
        }
        return n;
    }

    public synchronized int read() throws IOException {
        if (pos >= count) {
            if (fill() <= 0) {
                return -1;
            }
        }
        return buf[pos++] & 0xff;
    }

    public synchronized int read(byte[] b, int off, int len) throws IOException {
        input();
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return 0;
        }
        int done = 0;
        while (done < len) {
            int avail = count - pos;
            if (avail <= 0) {
                if (done > 0 && in.available() <= 0) {
                    break;
                }
                if (len - done >= buf.length && markpos < 0) {
                    int n = in.read(b, off + done, len - done);
                    if (n <= 0) {
                        break;
                    }
                    done += n;
                    continue;
                }
                if (fill() <= 0) {
                    break;
                }
                avail = count - pos;
            }
            int n = Math.min(avail, len - done);
            System.arraycopy(buf, pos, b, off + done, n);
            pos += n;
            done += n;
        }
        return done == 0 ? -1 : done;
    }

    public synchronized long skip(long n) throws IOException {
        input();
        if (n <= 0) {
            return 0;
        }
        long avail = count - pos;
        if (avail <= 0) {
            if (markpos < 0) {
                return in.skip(n);
            }
            if (fill() <= 0) {
                return 0;
            }
            avail = count - pos;
        }
        long skipped = Math.min(avail, n);
        pos += (int) skipped;
        return skipped;
    }

    public synchronized int available() throws IOException {
        int buffered = count - pos;
        int waiting = input().available();
        return buffered > Integer.MAX_VALUE - waiting ? Integer.MAX_VALUE : buffered + waiting;
    }

    public boolean markSupported() {
        return true;
    }

    public synchronized void mark(int readlimit) {
        marklimit = readlimit;
        markpos = pos;
    }

    public synchronized void reset() throws IOException {
        input();
        if (markpos < 0) {
            throw new IOException("Resetting to invalid mark");
        }
        pos = markpos;
    }

    public void close() throws IOException {
        InputStream source = in;
        buf = null;
        in = null;
        if (source != null) {
            source.close();
        }
    }
}
