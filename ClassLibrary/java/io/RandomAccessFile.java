package java.io;

/** A file read and written at any position; fd is its descriptor and mRafProxy the file layer's record. */
public class RandomAccessFile implements Closeable {
    private final FileDescriptor fd;
    private orvo.io.RandomAccessFileProxy mRafProxy;

    public RandomAccessFile(String name, String mode) throws FileNotFoundException {
        boolean writable = mode.equals("rw") || mode.equals("rws") || mode.equals("rwd");
        if (!writable && !mode.equals("r")) {
            throw new IllegalArgumentException("Illegal mode \"" + mode + "\"");
        }
        fd = new FileDescriptor();
        open(name, writable);
    }

    public RandomAccessFile(File file, String mode) throws FileNotFoundException {
        this(file.getPath(), mode);
    }

    private native void open(String name, boolean writable) throws FileNotFoundException;

    public native int read() throws IOException;

    public native int read(byte[] b, int off, int len) throws IOException;

    public int read(byte[] b) throws IOException {
        return read(b, 0, b.length);
    }

    public native void write(int b) throws IOException;

    public native void write(byte[] b, int off, int len) throws IOException;

    public native long getFilePointer() throws IOException;

    public native void seek(long pos) throws IOException;

    public native long length() throws IOException;

    public native void setLength(long length) throws IOException;

    public native void close() throws IOException;

    public final FileDescriptor getFD() {
        return fd;
    }
}
