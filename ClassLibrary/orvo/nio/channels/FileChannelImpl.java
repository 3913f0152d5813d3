package orvo.nio.channels;

import java.io.Closeable;
import java.io.FileDescriptor;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.MappedByteBuffer;
import java.nio.channels.ClosedChannelException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.channels.NonReadableChannelException;
import java.nio.channels.NonWritableChannelException;
import java.nio.channels.ReadableByteChannel;
import java.nio.channels.WritableByteChannel;

/**
 * The channel of a file stream: fd is that stream's FileDescriptor, so the channel's
 * position is the stream's, and closing the channel closes the stream (parent).
 *
 * Reads and writes at a given position move the shared position there and back under
 * positionLock; a stream used from another thread at the same moment sees the move.
 * Transfers copy through a heap array of at most CHUNK bytes at a time. A stream opened for
 * appending writes at the end whatever the position says (the descriptor appends).
 */
public final class FileChannelImpl extends FileChannel {
    private static final int CHUNK = 8192;

    private final FileDescriptor fd;
    private final boolean readable;
    private final boolean writable;
    private final boolean append;
    private final Closeable parent;
    private final Object positionLock = new Object();
    private FileLocks locks;

    private FileChannelImpl(FileDescriptor fd, boolean readable, boolean writable, boolean append, Closeable parent) {
        this.fd = fd;
        this.readable = readable;
        this.writable = writable;
        this.append = append;
        this.parent = parent;
    }

    /**
     * The channel of a file stream, over the stream's descriptor; closing it closes the
     * stream. The channel of a stream that is closed already is closed too.
     */
    public static FileChannel ofStream(FileDescriptor fd, boolean readable, boolean writable, boolean append,
            Closeable stream) {
        FileChannelImpl channel = new FileChannelImpl(fd, readable, writable, append, stream);
        if (!fd.valid()) {
            try {
                channel.close();
            } catch (IOException e) {
                // Closing a stream whose descriptor is closed does nothing, so this never fails.
            }
        }
        return channel;
    }

    protected void implCloseChannel() throws IOException {
        synchronized (this) {
            if (locks != null) {
                locks.releaseAll();
            }
        }
        parent.close();
    }

    private void ensureOpen() throws IOException {
        if (!isOpen()) {
            throw new ClosedChannelException();
        }
    }

    private void ensureReadable() throws IOException {
        ensureOpen();
        if (!readable) {
            throw new NonReadableChannelException();
        }
    }

    private void ensureWritable() throws IOException {
        ensureOpen();
        if (!writable) {
            throw new NonWritableChannelException();
        }
    }

    private static byte[] scratch(int wanted) {
        return new byte[Math.min(wanted, CHUNK)];
    }

    /** One read at the current position into dst: the count, or -1 at the end of the file. */
    private int readOnce(ByteBuffer dst) throws IOException {
        if (dst.isReadOnly()) {
            throw new IllegalArgumentException("Read-only buffer");
        }
        int wanted = dst.remaining();
        if (wanted == 0) {
            return 0;
        }
        int n;
        boolean done = false;
        begin();
        try {
            if (dst.hasArray()) {
                n = nativeRead(dst.array(), dst.arrayOffset() + dst.position(), wanted);
                if (n > 0) {
                    dst.position(dst.position() + n);
                }
            } else {
                byte[] b = scratch(wanted);
                n = nativeRead(b, 0, b.length);
                if (n > 0) {
                    dst.put(b, 0, n);
                }
            }
            done = true;
        } finally {
            end(done);
        }
        return n;
    }

    /** Writes src at the current position until it is drained: the count. */
    private int writeFully(ByteBuffer src) throws IOException {
        int total = 0;
        boolean done = false;
        begin();
        try {
            while (src.hasRemaining()) {
                int n;
                if (src.hasArray()) {
                    n = nativeWrite(src.array(), src.arrayOffset() + src.position(), src.remaining());
                    src.position(src.position() + n);
                } else {
                    byte[] b = scratch(src.remaining());
                    int start = src.position();
                    src.get(b);
                    n = nativeWrite(b, 0, b.length);
                    src.position(start + n);
                }
                total += n;
            }
            done = true;
        } finally {
            end(done);
        }
        return total;
    }

    public int read(ByteBuffer dst) throws IOException {
        ensureReadable();
        synchronized (positionLock) {
            return readOnce(dst);
        }
    }

    public long read(ByteBuffer[] dsts, int offset, int length) throws IOException {
        checkRange(dsts.length, offset, length);
        ensureReadable();
        long total = 0;
        synchronized (positionLock) {
            for (int i = offset; i < offset + length; i++) {
                if (!dsts[i].hasRemaining()) {
                    continue;
                }
                int n = readOnce(dsts[i]);
                if (n < 0) {
                    return total == 0 ? -1 : total;
                }
                total += n;
                if (dsts[i].hasRemaining()) {
                    break;
                }
            }
        }
        return total;
    }

    public int write(ByteBuffer src) throws IOException {
        ensureWritable();
        synchronized (positionLock) {
            return writeFully(src);
        }
    }

    public long write(ByteBuffer[] srcs, int offset, int length) throws IOException {
        checkRange(srcs.length, offset, length);
        ensureWritable();
        long total = 0;
        synchronized (positionLock) {
            for (int i = offset; i < offset + length; i++) {
                total += writeFully(srcs[i]);
            }
        }
        return total;
    }

    private static void checkRange(int arrayLength, int offset, int length) {
        if (offset < 0 || length < 0 || offset > arrayLength - length) {
            throw new IndexOutOfBoundsException();
        }
    }

    public int read(ByteBuffer dst, long position) throws IOException {
        if (dst == null) {
            throw new NullPointerException();
        }
        if (position < 0) {
            throw new IllegalArgumentException("Negative position");
        }
        ensureReadable();
        synchronized (positionLock) {
            long old = nativePosition();
            nativeSeek(position);
            try {
                return readOnce(dst);
            } finally {
                restorePosition(old);
            }
        }
    }

    public int write(ByteBuffer src, long position) throws IOException {
        if (src == null) {
            throw new NullPointerException();
        }
        if (position < 0) {
            throw new IllegalArgumentException("Negative position");
        }
        ensureWritable();
        synchronized (positionLock) {
            long old = nativePosition();
            nativeSeek(position);
            try {
                return writeFully(src);
            } finally {
                restorePosition(old);
            }
        }
    }

    /** Puts the position back after a positioned operation, unless the stream was closed meanwhile. */
    private void restorePosition(long old) throws IOException {
        if (fd.valid()) {
            nativeSeek(old);
        }
    }

    public long position() throws IOException {
        ensureOpen();
        synchronized (positionLock) {
            return append ? nativeSize() : nativePosition();
        }
    }

    public FileChannel position(long newPosition) throws IOException {
        ensureOpen();
        if (newPosition < 0) {
            throw new IllegalArgumentException();
        }
        synchronized (positionLock) {
            nativeSeek(newPosition);
        }
        return this;
    }

    public long size() throws IOException {
        ensureOpen();
        return nativeSize();
    }

    /** Cuts the file to size when it is longer; the position never stays beyond size. */
    public FileChannel truncate(long size) throws IOException {
        ensureOpen();
        if (size < 0) {
            throw new IllegalArgumentException("Negative size");
        }
        ensureWritable();
        synchronized (positionLock) {
            long position = nativePosition();
            if (size < nativeSize()) {
                nativeTruncate(size);
            }
            if (position > size) {
                nativeSeek(size);
            }
        }
        return this;
    }

    public void force(boolean metaData) throws IOException {
        ensureOpen();
        fd.sync();
    }

    /**
     * Copies up to count bytes of the file from position on into target, without moving this
     * channel's position; stops early at the end of the file or when target takes less than
     * it was offered.
     */
    public long transferTo(long position, long count, WritableByteChannel target) throws IOException {
        ensureOpen();
        if (!target.isOpen()) {
            throw new ClosedChannelException();
        }
        if (!readable) {
            throw new NonReadableChannelException();
        }
        if (target instanceof FileChannelImpl && !((FileChannelImpl) target).writable) {
            throw new NonWritableChannelException();
        }
        if (position < 0 || count < 0) {
            throw new IllegalArgumentException();
        }
        long total = 0;
        ByteBuffer buffer = ByteBuffer.allocate((int) Math.min(count, CHUNK));
        while (total < count) {
            buffer.clear();
            if (count - total < buffer.capacity()) {
                buffer.limit((int) (count - total));
            }
            int n = read(buffer, position + total);
            if (n <= 0) {
                break;
            }
            buffer.flip();
            int written = target.write(buffer);
            total += written;
            if (written < n) {
                break;
            }
        }
        return total;
    }

    /**
     * Copies up to count bytes from src into the file from position on, without moving this
     * channel's position; nothing when position is beyond the end of the file. Stops early
     * when src reaches its end.
     */
    public long transferFrom(ReadableByteChannel src, long position, long count) throws IOException {
        ensureOpen();
        if (!src.isOpen()) {
            throw new ClosedChannelException();
        }
        if (!writable) {
            throw new NonWritableChannelException();
        }
        if (src instanceof FileChannelImpl && !((FileChannelImpl) src).readable) {
            throw new NonReadableChannelException();
        }
        if (position < 0 || count < 0) {
            throw new IllegalArgumentException();
        }
        if (position > size()) {
            return 0;
        }
        long total = 0;
        ByteBuffer buffer = ByteBuffer.allocate((int) Math.min(count, CHUNK));
        while (total < count) {
            buffer.clear();
            if (count - total < buffer.capacity()) {
                buffer.limit((int) (count - total));
            }
            int n = src.read(buffer);
            if (n <= 0) {
                break;
            }
            buffer.flip();
            total += write(buffer, position + total);
        }
        return total;
    }

    /**
     * The region [position, position + size) mapped into memory. Every mode needs a channel
     * that can be read; the writable modes need one that can be written too. A region beyond
     * the end of the file grows the file first, which only a writable channel may do. The
     * mapping outlives the channel and goes when the buffer (and every view of it) is
     * collected.
     */
    public MappedByteBuffer map(MapMode mode, long position, long size) throws IOException {
        ensureOpen();
        if (mode == null) {
            throw new NullPointerException("Mode is null");
        }
        if (position < 0) {
            throw new IllegalArgumentException("Negative position");
        }
        if (size < 0) {
            throw new IllegalArgumentException("Negative size");
        }
        if (position + size < 0) {
            throw new IllegalArgumentException("Position + size overflow");
        }
        if (size > Integer.MAX_VALUE) {
            throw new IllegalArgumentException("Size exceeds Integer.MAX_VALUE");
        }
        boolean readOnly = mode == MapMode.READ_ONLY;
        if (!readOnly && !writable) {
            throw new NonWritableChannelException();
        }
        if (!readable) {
            throw new NonReadableChannelException();
        }
        synchronized (positionLock) {
            if (position + size > nativeSize()) {
                if (!writable) {
                    throw new IOException("Channel not open for writing - cannot extend file to required size");
                }
                nativeTruncate(position + size);
            }
            MappedByteBuffer buffer = mapOrCollect(readOnly, mode == MapMode.PRIVATE, position, size);
            if (buffer == null) {
                // An empty region maps nothing.
                ByteBuffer empty = ByteBuffer.allocateDirect(0);
                buffer = (MappedByteBuffer) (readOnly ? empty.asReadOnlyBuffer() : empty);
            }
            return buffer;
        }
    }

    /**
     * Mappings are released when their buffers are finalized, so address space may be held by
     * buffers nobody uses any more: when a mapping fails, the collector runs and the
     * finalizer is given a moment before each of a few retries (a second at most in all).
     */
    private MappedByteBuffer mapOrCollect(boolean readOnly, boolean privateCopy, long position, long size)
            throws IOException {
        for (int retries = 10;; retries--) {
            try {
                return nativeMap(readOnly, privateCopy, position, size);
            } catch (IOException e) {
                if (retries == 0) {
                    throw e;
                }
            }
            System.gc();
            System.runFinalization();
            try {
                Thread.sleep(100);
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
                return nativeMap(readOnly, privateCopy, position, size);
            }
        }
    }

    public FileLock lock(long position, long size, boolean shared) throws IOException {
        return acquire(position, size, shared, true);
    }

    public FileLock tryLock(long position, long size, boolean shared) throws IOException {
        return acquire(position, size, shared, false);
    }

    /**
     * A shared lock needs a channel open for reading, an exclusive one a channel open for
     * writing. Null when wait is false and another process holds a conflicting lock. The lock's
     * constructor checks the region.
     */
    private FileLock acquire(long position, long size, boolean shared, boolean wait) throws IOException {
        ensureOpen();
        if (shared && !readable) {
            throw new NonReadableChannelException();
        }
        if (!shared && !writable) {
            throw new NonWritableChannelException();
        }
        FileLocks table;
        synchronized (this) {
            if (locks == null) {
                locks = new FileLocks(this, nativeFileKey());
            }
            table = locks;
        }
        return table.acquire(position, size, shared, wait);
    }

    /** Takes the system lock: true when held, false when wait is false and it is taken. */
    boolean systemLock(long position, long size, boolean shared, boolean wait) throws IOException {
        boolean done = false;
        begin();
        try {
            boolean got = nativeLock(position, size, shared, wait);
            done = true;
            return got;
        } finally {
            end(done);
        }
    }

    void systemUnlock(long position, long size) throws IOException {
        if (fd.valid()) {
            nativeUnlock(position, size);
        }
    }

    /**
     * Sends at most count bytes of the file, from position on, to the socket without moving
     * the channel's position: the count sent, or -1 when the file is closed or the system
     * refuses.
     */
    public long transferTo(long position, long count, java.net.Socket target) throws IOException {
        if (position < 0 || count < 0) {
            throw new IllegalArgumentException();
        }
        return transferImplSocket(fd, target, position, count);
    }

    private native MappedByteBuffer nativeMap(boolean readOnly, boolean privateCopy, long position, long size)
            throws IOException;

    private native int nativeRead(byte[] b, int off, int len) throws IOException;

    private native int nativeWrite(byte[] b, int off, int len) throws IOException;

    private native long nativePosition() throws IOException;

    private native void nativeSeek(long position) throws IOException;

    private native void nativeTruncate(long size) throws IOException;

    private native long nativeSize() throws IOException;

    /**
     * Releases a direct buffer's memory at once. Not called: a mapping is released when its
     * buffer is collected, since a view of the buffer may still be in use.
     */
    private native void nativeUnmap(java.nio.Buffer buffer);

    private native long transferImplSocket(FileDescriptor fileDescriptor, java.net.Socket socket, long position,
            long count) throws IOException;

    /** The device and inode of the file, as one string: the same file gives the same key. */
    private native String nativeFileKey() throws IOException;

    private native boolean nativeLock(long position, long size, boolean shared, boolean wait) throws IOException;

    private native void nativeUnlock(long position, long size) throws IOException;
}
