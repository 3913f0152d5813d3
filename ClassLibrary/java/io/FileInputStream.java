package java.io;

/** Reads bytes from a file; fd is its descriptor and mFisProxy the file layer's record. */
public class FileInputStream extends InputStream {
    private final FileDescriptor fd;
    private orvo.io.FileInputStreamProxy mFisProxy;
    private java.nio.channels.FileChannel channel;

    public FileInputStream(String name) throws FileNotFoundException {
        refuseDirectory(name);
        fd = open(name);
    }

    /** The system opens a directory for reading, but a stream over one has nothing to read. */
    static void refuseDirectory(String name) throws FileNotFoundException {
        if (name != null && name.length() > 0 && new File(name).isDirectory()) {
            throw new FileNotFoundException(name + " (Is a directory)");
        }
    }

    public FileInputStream(File file) throws FileNotFoundException {
        this(file.getPath());
    }

    public FileInputStream(FileDescriptor fd) {
        if (fd == null) {
            throw new NullPointerException();
        }
        this.fd = fd;
    }

    public int read() throws IOException {
        return read_native();
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return read_native(b, off, len);
    }

    public long skip(long n) throws IOException {
        return skip_native(n);
    }

    public int available() throws IOException {
        return available_native();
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
                channel = orvo.nio.channels.FileChannelImpl.ofStream(fd, true, false, false, this);
            }
            return channel;
        }
    }

    private native FileDescriptor open(String name) throws FileNotFoundException;

    private native int read_native() throws IOException;

    private native int read_native(byte[] b, int off, int len) throws IOException;

    private native long skip_native(long n) throws IOException;

    private native int available_native();

    private native void closeFD() throws IOException;
}
