package java.nio.channels;

/** Thrown when a thread waiting for a file lock is interrupted. */
public class FileLockInterruptionException extends java.io.IOException {
    private static final long serialVersionUID = 7104080643653532383L;

    public FileLockInterruptionException() {
    }
}
