package java.io;

/** Writes bytes to a file; fd is its descriptor and mFosProxy the file layer's record. */
public class FileOutputStream extends OutputStream {
    private final FileDescriptor fd;
    private orvo.io.FileOutputStreamProxy mFosProxy;
    private java.nio.channels.FileChannel channel;
    private boolean append;

    public FileOutputStream(String name) throws FileNotFoundException {
        this(name, false);
    }

    public FileOutputStream(String name, boolean append) throws FileNotFoundException {
        fd = open(name, append);
        this.append = append;
    }

    public FileOutputStream(File file) throws FileNotFoundException {
        this(file.getPath(), false);
    }

    public FileOutputStream(File file, boolean append) throws FileNotFoundException {
        this(file.getPath(), append);
    }

    public FileOutputStream(FileDescriptor fd) {
        if (fd == null) {
            throw new NullPointerException();
        }
        this.fd = fd;
    }

    public void write(int b) throws IOException {
        write_native(b);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        write_native(b, off, len);
    }

    public void flush() throws IOException {
        flushInternal();
    }

    public void close() throws IOException {
        java.nio.channels.FileChannel c;
        synchronized (this) {
            c = channel;
        }
        if (c != null && c.isOpen()) {
            c.close();
        }
        closeFD();
    }

    public final FileDescriptor getFD() {
        return fd;
    }

    /**
     * The channel over this stream's file, made on first use and the same afterwards; its
     * position is the stream's. Closing either closes both.
     */
    public java.nio.channels.FileChannel getChannel() {
        synchronized (this) {
            if (channel == null) {
                channel = orvo.nio.channels.FileChannelImpl.ofStream(fd, false, true, append, this);
            }
            return channel;
        }
    }

    private native FileDescriptor open(String name, boolean append) throws FileNotFoundException;

    private native void write_native(int b) throws IOException;

    private native void write_native(byte[] b, int off, int len) throws IOException;

    private native void closeFD() throws IOException;

    private native void flushInternal() throws IOException;
}
