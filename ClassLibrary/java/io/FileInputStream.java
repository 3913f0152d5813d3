package java.io;

/** Reads bytes from a file; fd is its descriptor and mFisProxy the file layer's record. */
public class FileInputStream extends InputStream {
    private final FileDescriptor fd;
    private orvo.io.FileInputStreamProxy mFisProxy;

    public FileInputStream(String name) throws FileNotFoundException {
        if (name == null) {
            throw new NullPointerException();
        }
        fd = new FileDescriptor();
        open(name);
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

    private native void open(String name) throws FileNotFoundException;

    public native int read() throws IOException;

    public native int read(byte[] b, int off, int len) throws IOException;

    public native long skip(long n) throws IOException;

    public native int available() throws IOException;

    public native void close() throws IOException;

    public final FileDescriptor getFD() {
        return fd;
    }
}
