package java.nio.channels;

/** Thrown by a lock request for a region that overlaps one already locked by this virtual machine, or one that another thread is waiting to lock, in the same file. */
public class OverlappingFileLockException extends IllegalStateException {
    private static final long serialVersionUID = 2047812138163068433L;

    public OverlappingFileLockException() {
    }
}
