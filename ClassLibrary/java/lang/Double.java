package java.lang;

public final class Double extends Number implements Comparable<Double> {
    private static final long serialVersionUID = -9172774392245257468L;

    /** The primitive class double, which double.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Double> TYPE = (Class<Double>) Class.getPrimitiveClass("double");

    public static final double POSITIVE_INFINITY = 1.0 / 0.0;
    public static final double NEGATIVE_INFINITY = -1.0 / 0.0;
    public static final double NaN = 0.0 / 0.0;
    public static final double MAX_VALUE = 1.7976931348623157e308;
    public static final double MIN_VALUE = 4.9e-324;
    public static final double MIN_NORMAL = 2.2250738585072014E-308;
    public static final int MAX_EXPONENT = 1023;
    public static final int MIN_EXPONENT = -1022;
    public static final int SIZE = 64;

    private final double value;

    public Double(double value) {
        this.value = value;
    }

    public static Double valueOf(double v) {
        return new Double(v);
    }

    public Double(String s) throws NumberFormatException {
        this.value = parseDouble(s);
    }

    public static String toString(double v) {
        return DecimalText.ofDouble(v);
    }

    public String toString() {
        return DecimalText.ofDouble(value);
    }

    public static Double valueOf(String s) throws NumberFormatException {
        return new Double(valueOf0(s));
    }

    public static double parseDouble(String s) throws NumberFormatException {
        return valueOf0(s);
    }

    // Decimal text, with surrounding blanks and a trailing type letter allowed.
    private static native double valueOf0(String s) throws NumberFormatException;

    public static native long doubleToLongBits(double v);

    public static native long doubleToRawLongBits(double v);

    public static native double longBitsToDouble(long bits);

    public static boolean isNaN(double v) {
        return v != v;
    }

    public static boolean isInfinite(double v) {
        return v == POSITIVE_INFINITY || v == NEGATIVE_INFINITY;
    }

    public boolean isInfinite() {
        return isInfinite(value);
    }

    public boolean isNaN() {
        return value != value;
    }

    public int intValue() {
        return (int) value;
    }

    public long longValue() {
        return (long) value;
    }

    public float floatValue() {
        return (float) value;
    }

    public double doubleValue() {
        return value;
    }

    public boolean equals(Object o) {
        return o instanceof Double && doubleToLongBits(((Double) o).value) == doubleToLongBits(value);
    }

    public int hashCode() {
        long bits = doubleToLongBits(value);
        return (int) (bits ^ (bits >>> 32));
    }

    public int compareTo(Double other) {
        return compare(value, other.value);
    }

    /** Orders -0.0 below 0.0 and NaN above everything, equal to itself. */
    public static int compare(double a, double b) {
        if (a < b) {
            return -1;
        }
        if (a > b) {
            return 1;
        }
        long mine = doubleToLongBits(a);
        long theirs = doubleToLongBits(b);
        return mine == theirs ? 0 : mine < theirs ? -1 : 1;
    }

    /** Hexadecimal significand and binary exponent: 0x1.8p1, 0x0.0000000000001p-1022, -0x0.0p0. */
    public static String toHexString(double v) {
        if (v != v) {
            return "NaN";
        }
        if (isInfinite(v)) {
            return v > 0 ? "Infinity" : "-Infinity";
        }
        long bits = doubleToRawLongBits(v);
        StringBuilder b = new StringBuilder(24);
        if (bits < 0) {
            b.append('-');
        }
        if (v == 0.0) {
            return b.append("0x0.0p0").toString();
        }
        int exponent = (int) ((bits >>> 52) & 0x7ff);
        long fraction = bits & 0xfffffffffffffL;
        b.append(exponent == 0 ? "0x0." : "0x1.");
        if (fraction == 0) {
            b.append('0');
        } else {
            String digits = Long.toHexString(fraction | (1L << 52)).substring(1);
            int end = digits.length();
            while (digits.charAt(end - 1) == '0') {
                end--;
            }
            b.append(digits, 0, end);
        }
        b.append('p').append(exponent == 0 ? MIN_EXPONENT : exponent - 1023);
        return b.toString();
    }
}
