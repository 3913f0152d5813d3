package java.nio.channels;

/** Thrown when a thread is interrupted while blocked in an operation on a channel, which is then closed. */
public class ClosedByInterruptException extends AsynchronousCloseException {
    private static final long serialVersionUID = -4488191543534286750L;

    public ClosedByInterruptException() {
    }
}
