package orvo.nio.channels;

import java.io.FileDescriptor;
import java.io.IOException;

/**
 * A channel over an open file, shared with the stream it came from: fd is that stream's
 * FileDescriptor, so the channel's position is the stream's.
 */
public final class FileChannelImpl {
    private final FileDescriptor fd;
    private final boolean readable;
    private final boolean writable;

    public FileChannelImpl(FileDescriptor fd, boolean readable, boolean writable) {
        this.fd = fd;
        this.readable = readable;
        this.writable = writable;
    }

    public boolean isReadable() {
        return readable;
    }

    public boolean isWritable() {
        return writable;
    }

    /** Bytes read into b[off...], -1 at the end of the file. */
    public int read(byte[] b, int off, int len) throws IOException {
        return nativeRead(b, off, len);
    }

    /** The bytes written. */
    public int write(byte[] b, int off, int len) throws IOException {
        return nativeWrite(b, off, len);
    }

    public long position() throws IOException {
        return nativePosition();
    }

    public FileChannelImpl position(long newPosition) throws IOException {
        if (newPosition < 0) {
            throw new IllegalArgumentException();
        }
        nativeSeek(newPosition);
        return this;
    }

    public long size() throws IOException {
        return nativeSize();
    }

    /** Cuts the file to size when it is longer; a shorter file is left as it is. */
    public FileChannelImpl truncate(long size) throws IOException {
        if (size < 0) {
            throw new IllegalArgumentException();
        }
        if (size < nativeSize()) {
            nativeTruncate(size);
        }
        return this;
    }

    /**
     * Sends at most count bytes of the file, from position on, to the socket without
     * moving the channel's position: the count sent, or -1 when the file is closed or the
     * system refuses.
     */
    public long transferTo(long position, long count, java.net.Socket target) throws IOException {
        if (position < 0 || count < 0) {
            throw new IllegalArgumentException();
        }
        return transferImplSocket(fd, target, position, count);
    }

    /**
     * The region [position, position + size) of the file mapped into memory: read-only,
     * or shared with the file (writes reach it), or a private copy. A writable mapping
     * beyond the end grows the file; a read-only one ends with the file.
     */
    public java.nio.MappedByteBuffer map(boolean readOnly, boolean privateCopy, long position, long size)
            throws IOException {
        if (position < 0 || size < 0 || size > Integer.MAX_VALUE) {
            throw new IllegalArgumentException();
        }
        if (readOnly ? !readable : !writable) {
            throw new IOException(readOnly ? "channel not open for reading" : "channel not open for writing");
        }
        java.nio.MappedByteBuffer buffer = nativeMap(readOnly, privateCopy, position, size);
        if (buffer == null) {
            buffer = (java.nio.MappedByteBuffer) java.nio.ByteBuffer.allocateDirect(0);
        }
        return buffer;
    }

    private native java.nio.MappedByteBuffer nativeMap(boolean readOnly, boolean privateCopy, long position, long size)
            throws IOException;

    /** Releases a buffer over memory outside the heap; other buffers need nothing. */
    public void unmap(java.nio.Buffer buffer) {
        nativeUnmap(buffer);
    }

    private native int nativeRead(byte[] b, int off, int len) throws IOException;

    private native int nativeWrite(byte[] b, int off, int len) throws IOException;

    private native long nativePosition() throws IOException;

    private native void nativeSeek(long position) throws IOException;

    private native void nativeTruncate(long size) throws IOException;

    private native long nativeSize() throws IOException;

    private native void nativeUnmap(java.nio.Buffer buffer);

    private native long transferImplSocket(FileDescriptor fileDescriptor, java.net.Socket socket, long position,
            long count) throws IOException;
}
