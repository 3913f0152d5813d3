package java.nio.channels;

/** Thrown when another thread closes a channel while this one is blocked in an operation on it. */
public class AsynchronousCloseException extends ClosedChannelException {
    private static final long serialVersionUID = 6891178312432313966L;

    public AsynchronousCloseException() {
    }
}
