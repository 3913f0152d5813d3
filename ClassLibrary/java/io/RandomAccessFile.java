package java.io;

/**
 * A file read and written at any position; fd is its descriptor and mRafProxy the file
 * layer's record. Numbers are read and written big-endian, as DataInputStream and
 * DataOutputStream do.
 */
public class RandomAccessFile implements DataOutput, DataInput, Closeable {
    private final FileDescriptor fd;
    private orvo.io.RandomAccessFileProxy mRafProxy;
    private java.nio.channels.FileChannel channel;
    private boolean writable;

    public RandomAccessFile(String name, String mode) throws FileNotFoundException {
        boolean writable = mode.equals("rw") || mode.equals("rws") || mode.equals("rwd");
        if (!writable && !mode.equals("r")) {
            throw new IllegalArgumentException("Illegal mode \"" + mode
                    + "\" must be one of \"r\", \"rw\", \"rws\", or \"rwd\"");
        }
        FileInputStream.refuseDirectory(name);
        fd = openFile(name, writable);
        this.writable = writable;
    }

    public RandomAccessFile(File file, String mode) throws FileNotFoundException {
        this(file.getPath(), mode);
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
                channel = orvo.nio.channels.FileChannelImpl.ofStream(fd, true, writable, false, this);
            }
            return channel;
        }
    }

    public int read() throws IOException {
        return read_native();
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return read_native(b, off, len);
    }

    public int read(byte[] b) throws IOException {
        return read_native(b, 0, b.length);
    }

    public final void readFully(byte[] b) throws IOException {
        readFully(b, 0, b.length);
    }

    public final void readFully(byte[] b, int off, int len) throws IOException {
        int done = 0;
        while (done < len) {
            int n = read_native(b, off + done, len - done);
            if (n < 0) {
                throw new EOFException();
            }
            done += n;
        }
    }

    public int skipBytes(int n) throws IOException {
        if (n <= 0) {
            return 0;
        }
        long position = getFilePointer();
        long length = length();
        long target = position + n > length ? length : position + n;
        seek(target);
        return (int) (target - position);
    }

    public void write(int b) throws IOException {
        write_native(b);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        write_native(b, off, len);
    }

    public void write(byte[] b) throws IOException {
        write_native(b, 0, b.length);
    }

    public long getFilePointer() throws IOException {
        return getFilePointer_native();
    }

    public void seek(long pos) throws IOException {
        if (pos < 0) {
            throw new IOException("Negative seek offset");
        }
        seek_native(pos);
    }

    public long length() throws IOException {
        return length_native();
    }

    public void setLength(long newLength) throws IOException {
        natSetLength(newLength);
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

    private int readOrFail() throws IOException {
        int b = read_native();
        if (b < 0) {
            throw new EOFException();
        }
        return b;
    }

    public final boolean readBoolean() throws IOException {
        return readOrFail() != 0;
    }

    public final byte readByte() throws IOException {
        return (byte) readOrFail();
    }

    public final int readUnsignedByte() throws IOException {
        return readOrFail();
    }

    public final short readShort() throws IOException {
        return (short) readUnsignedShort();
    }

    public final int readUnsignedShort() throws IOException {
        int high = readOrFail();
        return (high << 8) | readOrFail();
    }

    public final char readChar() throws IOException {
        return (char) readUnsignedShort();
    }

    public final int readInt() throws IOException {
        int high = readUnsignedShort();
        return (high << 16) | readUnsignedShort();
    }

    public final long readLong() throws IOException {
        long high = readInt();
        return (high << 32) | (readInt() & 0xffffffffL);
    }

    public final float readFloat() throws IOException {
        return Float.intBitsToFloat(readInt());
    }

    public final double readDouble() throws IOException {
        return Double.longBitsToDouble(readLong());
    }

    public final String readUTF() throws IOException {
        return ModifiedUTF8.decode(this);
    }

    /** A line of bytes taken as ISO-8859-1, ended by "\n", "\r" or "\r\n"; null at the end. */
    public final String readLine() throws IOException {
        StringBuilder line = new StringBuilder();
        int c = read_native();
        if (c < 0) {
            return null;
        }
        while (c >= 0 && c != '\n') {
            if (c == '\r') {
                long position = getFilePointer();
                if (read_native() != '\n') {
                    seek(position);
                }
                break;
            }
            line.append((char) c);
            c = read_native();
        }
        return line.toString();
    }

    public final void writeBoolean(boolean v) throws IOException {
        write_native(v ? 1 : 0);
    }

    public final void writeByte(int v) throws IOException {
        write_native(v);
    }

    public final void writeShort(int v) throws IOException {
        byte[] b = {(byte) (v >> 8), (byte) v};
        write_native(b, 0, 2);
    }

    public final void writeChar(int v) throws IOException {
        writeShort(v);
    }

    public final void writeInt(int v) throws IOException {
        byte[] b = {(byte) (v >> 24), (byte) (v >> 16), (byte) (v >> 8), (byte) v};
        write_native(b, 0, 4);
    }

    public final void writeLong(long v) throws IOException {
        writeInt((int) (v >> 32));
        writeInt((int) v);
    }

    public final void writeFloat(float v) throws IOException {
        writeInt(Float.floatToRawIntBits(v));
    }

    public final void writeDouble(double v) throws IOException {
        writeLong(Double.doubleToRawLongBits(v));
    }

    public final void writeChars(String s) throws IOException {
        int n = s.length();
        byte[] b = new byte[n * 2];
        for (int i = 0; i < n; i++) {
            char c = s.charAt(i);
            b[2 * i] = (byte) (c >> 8);
            b[2 * i + 1] = (byte) c;
        }
        write_native(b, 0, b.length);
    }

    public final void writeUTF(String s) throws IOException {
        byte[] b = ModifiedUTF8.encode(s);
        write_native(b, 0, b.length);
    }

    /** The low eight bits of each character. */
    public final void writeBytes(String s) throws IOException {
        int n = s.length();
        byte[] b = new byte[n];
        for (int i = 0; i < n; i++) {
            b[i] = (byte) s.charAt(i);
        }
        write_native(b, 0, n);
    }

    private native FileDescriptor openFile(String name, boolean writable) throws FileNotFoundException;

    private native int read_native() throws IOException;

    private native int read_native(byte[] b, int off, int len) throws IOException;

    private native void write_native(int b) throws IOException;

    private native void write_native(byte[] b, int off, int len) throws IOException;

    private native long getFilePointer_native() throws IOException;

    private native void seek_native(long pos) throws IOException;

    private native long length_native() throws IOException;

    private native void natSetLength(long newLength) throws IOException;

    private native void closeFD() throws IOException;
}
