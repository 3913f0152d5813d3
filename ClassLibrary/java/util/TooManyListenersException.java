package java.util;

/** Thrown where an event source takes one listener only and a second one is added. */
public class TooManyListenersException extends Exception {
    public TooManyListenersException() {
    }

    public TooManyListenersException(String s) {
        super(s);
    }
}
