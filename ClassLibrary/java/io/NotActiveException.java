package java.io;

/** Thrown when a serialization method is called outside a serialization. */
public class NotActiveException extends ObjectStreamException {
    public NotActiveException() {
    }

    public NotActiveException(String message) {
        super(message);
    }
}
