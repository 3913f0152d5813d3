package java.io;

/**
 * The reading end of a pipe: a circular buffer that a PipedOutputStream on another thread
 * fills. A reader waits while the buffer is empty and a writer while it is full, each
 * looking once a second whether the thread at the other end is still alive.
 */
public class PipedInputStream extends InputStream {
    protected static final int PIPE_SIZE = 1024;

    protected byte[] buffer;
    /** Where the next byte received goes; -1 while the buffer is empty. */
    protected int in = -1;
    /** Where the next byte read comes from. */
    protected int out;

    boolean connected;
    boolean writerClosed;
    private volatile boolean readerClosed;
    private Thread readSide;
    private Thread writeSide;

    public PipedInputStream(PipedOutputStream src) throws IOException {
        this(src, PIPE_SIZE);
    }

    public PipedInputStream(PipedOutputStream src, int pipeSize) throws IOException {
        this(pipeSize);
        connect(src);
    }

    public PipedInputStream() {
        this(PIPE_SIZE);
    }

    public PipedInputStream(int pipeSize) {
        if (pipeSize <= 0) {
            throw new IllegalArgumentException("Pipe Size <= 0");
        }
        buffer = new byte[pipeSize];
    }

    public void connect(PipedOutputStream src) throws IOException {
        src.connect(this);
    }

    /** Called by the connecting PipedOutputStream. */
    void attach() {
        in = -1;
        out = 0;
        connected = true;
    }

    private void checkReceivable() throws IOException {
        if (!connected) {
            throw new IOException("Pipe not connected");
        }
        if (writerClosed || readerClosed) {
            throw new IOException("Pipe closed");
        }
        if (readSide != null && !readSide.isAlive()) {
            throw new IOException("Read end dead");
        }
    }

    /** Stores a byte the writer sends, waiting while the buffer is full. */
    protected synchronized void receive(int b) throws IOException {
        checkReceivable();
        writeSide = Thread.currentThread();
        waitForRoom();
        if (in < 0) {
            in = 0;
            out = 0;
        }
        buffer[in++] = (byte) b;
        if (in == buffer.length) {
            in = 0;
        }
    }

    synchronized void receive(byte[] b, int off, int len) throws IOException {
        checkReceivable();
        writeSide = Thread.currentThread();
        while (len > 0) {
            waitForRoom();
            if (in < 0) {
                in = 0;
                out = 0;
            }
            int room = in < out ? out - in : buffer.length - in;
            int n = Math.min(room, len);
            System.arraycopy(b, off, buffer, in, n);
            in += n;
            off += n;
            len -= n;
            if (in == buffer.length) {
                in = 0;
            }
        }
    }

    private void waitForRoom() throws IOException {
        while (in == out) {
            checkReceivable();
            notifyAll();
            try {
                wait(1000);
            } catch (InterruptedException e) {
                throw new InterruptedIOException();
            }
        }
    }

    /** The writer closed its end: readers get the rest and then -1. */
    synchronized void receivedLast() {
        writerClosed = true;
        notifyAll();
    }

    public synchronized int read() throws IOException {
        if (!connected) {
            throw new IOException("Pipe not connected");
        }
        if (readerClosed) {
            throw new IOException("Pipe closed");
        }
        if (writeSide != null && !writeSide.isAlive() && !writerClosed && in < 0) {
            throw new IOException("Write end dead");
        }
        readSide = Thread.currentThread();
        int trials = 2;
        while (in < 0) {
            if (writerClosed) {
                return -1;
            }
            if (writeSide != null && !writeSide.isAlive() && --trials < 0) {
                throw new IOException("Pipe broken");
            }
            notifyAll();
            try {
                wait(1000);
            } catch (InterruptedException e) {
                throw new InterruptedIOException();
            }
        }
        int b = buffer[out++] & 0xff;
        if (out == buffer.length) {
            out = 0;
        }
        if (in == out) {
            in = -1;
        }
        return b;
    }

    /** Waits for one byte, then takes what else is there without waiting, up to len. */
    public synchronized int read(byte[] b, int off, int len) throws IOException {
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || len < 0 || len > b.length - off) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return 0;
        }
        int c = read();
        if (c < 0) {
            return -1;
        }
        b[off] = (byte) c;
        int n = 1;
        while (in >= 0 && n < len) {
            int stretch = in > out ? in - out : buffer.length - out;
            int k = Math.min(stretch, len - n);
            System.arraycopy(buffer, out, b, off + n, k);
            out += k;
            n += k;
            if (out == buffer.length) {
                out = 0;
            }
            if (in == out) {
                in = -1;
            }
        }
        return n;
    }

    public synchronized int available() throws IOException {
        if (in < 0) {
            return 0;
        }
        if (in == out) {
            return buffer.length;
        }
        return in > out ? in - out : in + buffer.length - out;
    }

    public void close() throws IOException {
        readerClosed = true;
        synchronized (this) {
            in = -1;
        }
    }
}
