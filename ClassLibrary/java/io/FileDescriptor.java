package java.io;

/**
 * An open file of the operating system: fd is its descriptor number (-1 when not open);
 * mProxy is the file layer's record for it.
 */
public final class FileDescriptor {
    public static final FileDescriptor in = new FileDescriptor(0);
    public static final FileDescriptor out = new FileDescriptor(1);
    public static final FileDescriptor err = new FileDescriptor(2);

    int fd;
    orvo.io.FileDescriptorProxy mProxy;

    public FileDescriptor() {
        fd = -1;
    }

    private FileDescriptor(int fd) {
        this.fd = fd;
    }

    public boolean valid() {
        return fd >= 0;
    }

    public native void sync() throws SyncFailedException;
}
