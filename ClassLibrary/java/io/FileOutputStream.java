package java.io;

/** Writes bytes to a file; fd is its descriptor and mFosProxy the file layer's record. */
public class FileOutputStream extends OutputStream {
    private final FileDescriptor fd;
    private orvo.io.FileOutputStreamProxy mFosProxy;

    public FileOutputStream(String name) throws FileNotFoundException {
        this(name, false);
    }

    public FileOutputStream(String name, boolean append) throws FileNotFoundException {
        fd = open(name, append);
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
        closeFD();
    }

    public final FileDescriptor getFD() {
        return fd;
    }

    public orvo.nio.channels.FileChannelImpl getChannel() {
        return new orvo.nio.channels.FileChannelImpl(fd, false, true);
    }

    private native FileDescriptor open(String name, boolean append) throws FileNotFoundException;

    private native void write_native(int b) throws IOException;

    private native void write_native(byte[] b, int off, int len) throws IOException;

    private native void closeFD() throws IOException;

    private native void flushInternal() throws IOException;
}
