package java.nio;

/** Thrown by a change to a buffer that may only be read. */
public class ReadOnlyBufferException extends UnsupportedOperationException {
    private static final long serialVersionUID = -1210063976496234090L;

    public ReadOnlyBufferException() {
    }
}
