package orvo.nio.channels;

import java.io.FileDescriptor;

/** A channel over an open file; fd is the file it reads and writes. */
public final class FileChannelImpl {
    private final FileDescriptor fd;
    private final boolean readable;
    private final boolean writable;

    public FileChannelImpl(FileDescriptor fd, boolean readable, boolean writable) {
        this.fd = fd;
        this.readable = readable;
        this.writable = writable;
    }

    public native long position() throws java.io.IOException;

    public native long size() throws java.io.IOException;

    public boolean isReadable() {
        return readable;
    }

    public boolean isWritable() {
        return writable;
    }
}
