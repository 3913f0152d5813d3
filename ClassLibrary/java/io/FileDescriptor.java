package java.io;

/**
 * An open file of the operating system: fd is its descriptor number (-1 when closed or
 * never opened); mProxy is the file layer's record for it.
 */
public final class FileDescriptor {
    // Made without a native call, so that the class can be initialised before any
    // native method can run.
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
        return fd != -1;
    }

    public void sync() throws SyncFailedException {
        if (syncNative() != 0) {
            throw new SyncFailedException("sync failed");
        }
    }

    private native int syncNative();

    private static native FileDescriptor createSystemFD(int which) throws IOException;
}
