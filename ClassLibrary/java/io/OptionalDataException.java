package java.io;

/** Thrown when an object was read where the stream holds primitive data or its end. */
public class OptionalDataException extends ObjectStreamException {
    private static final long serialVersionUID = -8011121865681257820L;

    /** How many bytes of primitive data can be read, when eof is false. */
    public int length;
    /** True when the object's data has no more bytes. */
    public boolean eof;

    OptionalDataException(int length) {
        this.length = length;
    }

    OptionalDataException(boolean end) {
        this.eof = end;
    }
}
