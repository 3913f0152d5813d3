package java.io;

/**
 * The reading end of a character pipe: a circular buffer that a PipedWriter on another
 * thread fills. A reader waits while the buffer is empty and a writer while it is full,
 * each looking once a second whether the thread at the other end is still alive.
 */
public class PipedReader extends Reader {
    private static final int DEFAULT_SIZE = 1024;

    private char[] buffer;
    private int in = -1;
    private int out;
    boolean connected;
    private boolean writerClosed;
    private boolean readerClosed;
    private Thread readSide;
    private Thread writeSide;

    public PipedReader(PipedWriter src) throws IOException {
        this(src, DEFAULT_SIZE);
    }

    public PipedReader(PipedWriter src, int pipeSize) throws IOException {
        this(pipeSize);
        connect(src);
    }

    public PipedReader() {
        this(DEFAULT_SIZE);
    }

    public PipedReader(int pipeSize) {
        if (pipeSize <= 0) {
            throw new IllegalArgumentException("Pipe size <= 0");
        }
        buffer = new char[pipeSize];
    }

    public void connect(PipedWriter src) throws IOException {
        src.connect(this);
    }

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

    synchronized void receive(int c) throws IOException {
        checkReceivable();
        writeSide = Thread.currentThread();
        while (in == out) {
            checkReceivable();
            notifyAll();
            try {
                wait(1000);
            } catch (InterruptedException e) {
                throw new InterruptedIOException();
            }
        }
        if (in < 0) {
            in = 0;
            out = 0;
        }
        buffer[in++] = (char) c;
        if (in == buffer.length) {
            in = 0;
        }
    }

    synchronized void receive(char[] c, int off, int len) throws IOException {
        while (--len >= 0) {
            receive(c[off++]);
        }
    }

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
        char c = buffer[out++];
        if (out == buffer.length) {
            out = 0;
        }
        if (in == out) {
            in = -1;
        }
        return c;
    }

    /** Waits for one character, then takes what else is there without waiting, up to len. */
    public synchronized int read(char[] cbuf, int off, int len) throws IOException {
        if (!connected) {
            throw new IOException("Pipe not connected");
        }
        if (readerClosed) {
            throw new IOException("Pipe closed");
        }
        if (writeSide != null && !writeSide.isAlive() && !writerClosed && in < 0) {
            throw new IOException("Write end dead");
        }
        if (off < 0 || off > cbuf.length || len < 0 || off + len > cbuf.length || off + len < 0) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return 0;
        }
        int c = read();
        if (c < 0) {
            return -1;
        }
        cbuf[off] = (char) c;
        int n = 1;
        while (in >= 0 && n < len) {
            cbuf[off + n++] = buffer[out++];
            if (out == buffer.length) {
                out = 0;
            }
            if (in == out) {
                in = -1;
            }
        }
        return n;
    }

    /** True when a character can be read without waiting. */
    public synchronized boolean ready() throws IOException {
        if (!connected) {
            throw new IOException("Pipe not connected");
        }
        if (readerClosed) {
            throw new IOException("Pipe closed");
        }
        if (writeSide != null && !writeSide.isAlive() && !writerClosed && in < 0) {
            throw new IOException("Write end dead");
        }
        return in >= 0;
    }

    public void close() throws IOException {
        in = -1;
        readerClosed = true;
    }
}
