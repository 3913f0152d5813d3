package java.io;

/** Writes bytes to a file; fd is its descriptor and mFosProxy the file layer's record. */
public class FileOutputStream extends OutputStream {
    private final FileDescriptor fd;
    private orvo.io.FileOutputStreamProxy mFosProxy;

    public FileOutputStream(String name) throws FileNotFoundException {
        this(name, false);
    }

    public FileOutputStream(String name, boolean append) throws FileNotFoundException {
        if (name == null) {
            throw new NullPointerException();
        }
        fd = new FileDescriptor();
        open(name, append);
    }

    public FileOutputStream(File file) throws FileNotFoundException {
        this(file.getPath(), false);
    }

    public FileOutputStream(FileDescriptor fd) {
        if (fd == null) {
            throw new NullPointerException();
        }
        this.fd = fd;
    }

    private native void open(String name, boolean append) throws FileNotFoundException;

    public native void write(int b) throws IOException;

    public native void write(byte[] b, int off, int len) throws IOException;

    public native void close() throws IOException;

    public final FileDescriptor getFD() {
        return fd;
    }
}
