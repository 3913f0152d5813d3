package java.util;

/** A precision that the conversion does not take, or one too large to hold. */
public class IllegalFormatPrecisionException extends IllegalFormatException {
    private static final long serialVersionUID = 18711008L;

    private final int precision;

    public IllegalFormatPrecisionException(int p) {
        this.precision = p;
    }

    public int getPrecision() {
        return precision;
    }

    public String getMessage() {
        return Integer.toString(precision);
    }
}
