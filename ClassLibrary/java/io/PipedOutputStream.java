package java.io;

/** The writing end of a pipe: what is written goes into the connected PipedInputStream. */
public class PipedOutputStream extends OutputStream {
    private PipedInputStream sink;

    public PipedOutputStream(PipedInputStream snk) throws IOException {
        connect(snk);
    }

    public PipedOutputStream() {
    }

    public synchronized void connect(PipedInputStream snk) throws IOException {
        if (snk == null) {
            throw new NullPointerException();
        }
        synchronized (snk) {
            if (sink != null || snk.connected) {
                throw new IOException("Already connected");
            }
            snk.attach();
        }
        sink = snk;
    }

    public void write(int b) throws IOException {
        if (sink == null) {
            throw new IOException("Pipe not connected");
        }
        sink.receive(b);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (sink == null) {
            throw new IOException("Pipe not connected");
        }
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || len < 0 || len > b.length - off) {
            throw new IndexOutOfBoundsException();
        }
        if (len > 0) {
            sink.receive(b, off, len);
        }
    }

    /** Wakes a reader waiting for bytes. */
    public synchronized void flush() throws IOException {
        if (sink != null) {
            synchronized (sink) {
                sink.notifyAll();
            }
        }
    }

    public void close() throws IOException {
        if (sink != null) {
            sink.receivedLast();
        }
    }
}
