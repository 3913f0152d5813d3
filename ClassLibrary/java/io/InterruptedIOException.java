package java.io;

public class InterruptedIOException extends IOException {
    /** How many bytes the interrupted operation had moved. */
    public int bytesTransferred;

    public InterruptedIOException() {
    }

    public InterruptedIOException(String message) {
        super(message);
    }
}
