package java.nio.channels;

import java.io.IOException;

/**
 * A lock on a region of a file, held by this virtual machine for the channel that took it
 * until it is released or the channel is closed. Locks are advisory: they keep other
 * lockers out, not readers and writers.
 */
public abstract class FileLock {
    private final FileChannel channel;
    private final long position;
    private final long size;
    private final boolean shared;

    protected FileLock(FileChannel channel, long position, long size, boolean shared) {
        if (position < 0) {
            throw new IllegalArgumentException("Negative position");
        }
        if (size < 0) {
            throw new IllegalArgumentException("Negative size");
        }
        if (position + size < 0) {
            throw new IllegalArgumentException("Negative position + size");
        }
        this.channel = channel;
        this.position = position;
        this.size = size;
        this.shared = shared;
    }

    public final FileChannel channel() {
        return channel;
    }

    public final long position() {
        return position;
    }

    public final long size() {
        return size;
    }

    public final boolean isShared() {
        return shared;
    }

    /** Whether [position, position + size) and this lock's region have a byte in common. */
    public final boolean overlaps(long position, long size) {
        if (position + size <= this.position) {
            return false;
        }
        return this.position + this.size > position;
    }

    public abstract boolean isValid();

    public abstract void release() throws IOException;

    public final String toString() {
        return getClass().getName() + "[" + position + ":" + size + " " + (shared ? "shared" : "exclusive") + " "
                + (isValid() ? "valid" : "invalid") + "]";
    }
}
