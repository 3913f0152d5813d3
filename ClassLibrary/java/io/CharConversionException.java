package java.io;

/** Thrown when characters cannot be converted to or from bytes. */
public class CharConversionException extends IOException {
    public CharConversionException() {
    }

    public CharConversionException(String message) {
        super(message);
    }
}
