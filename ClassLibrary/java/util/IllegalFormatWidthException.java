package java.util;

/** A width that the conversion does not take, or one too large to hold. */
public class IllegalFormatWidthException extends IllegalFormatException {
    private static final long serialVersionUID = 16660902L;

    private final int width;

    public IllegalFormatWidthException(int w) {
        this.width = w;
    }

    public int getWidth() {
        return width;
    }

    public String getMessage() {
        return Integer.toString(width);
    }
}
