package java.util;

/**
 * The format string or an argument given to a Formatter is not valid. Only the subclasses
 * below are ever thrown, so that a caller can tell the faults apart.
 */
public class IllegalFormatException extends IllegalArgumentException {
    private static final long serialVersionUID = 18830826L;

    IllegalFormatException() {
    }
}
