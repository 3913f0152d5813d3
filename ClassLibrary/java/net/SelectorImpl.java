package java.net;

import java.io.FileDescriptor;

/** One wait on many socket descriptors, for readability of some and writability of others. */
final class SelectorImpl {
    /** The flag of a read entry found readable. */
    static final int READABLE = 1;
    /** The flag of a write entry found writable. */
    static final int WRITABLE = 2;

    private SelectorImpl() {
    }

    /**
     * Waits until one of readFds is readable or one of writeFds writable, for at most
     * timeoutMs (no limit when negative, a mere poll when 0). The answer holds READABLE or 0
     * for each read entry, then WRITABLE or 0 for each write entry; null entries and closed
     * descriptors answer 0. Null when the wait failed.
     */
    static int[] select(FileDescriptor[] readFds, FileDescriptor[] writeFds, long timeoutMs) {
        int[] flags = new int[readFds.length + writeFds.length];
        if (!nativeSelect(readFds, writeFds, readFds.length, writeFds.length, timeoutMs, flags)) {
            return null;
        }
        return flags;
    }

    private static native boolean nativeSelect(FileDescriptor[] readFds, FileDescriptor[] writeFds, int readCount,
                                               int writeCount, long timeoutMs, int[] flags);
}
