package java.lang;

public final class Float extends Number implements Comparable<Float> {
    private static final long serialVersionUID = -2671257302660747028L;

    /** The primitive class float, which float.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Float> TYPE = (Class<Float>) Class.getPrimitiveClass("float");

    public static final float POSITIVE_INFINITY = 1.0f / 0.0f;
    public static final float NEGATIVE_INFINITY = -1.0f / 0.0f;
    public static final float NaN = 0.0f / 0.0f;
    public static final float MAX_VALUE = 3.4028235e38f;
    public static final float MIN_VALUE = 1.4e-45f;
    public static final float MIN_NORMAL = 1.17549435e-38f;
    public static final int MAX_EXPONENT = 127;
    public static final int MIN_EXPONENT = -126;
    public static final int SIZE = 32;

    private final float value;

    public Float(double value) {
        this((float) value);
    }

    public Float(String s) throws NumberFormatException {
        this(parseFloat(s));
    }

    public Float(float value) {
        this.value = value;
    }

    public static Float valueOf(float v) {
        return new Float(v);
    }

    public static String toString(float v) {
        return DecimalText.ofFloat(v);
    }

    public String toString() {
        return DecimalText.ofFloat(value);
    }

    public static float parseFloat(String s) throws NumberFormatException {
        return (float) Double.parseDouble(s);
    }

    public static Float valueOf(String s) throws NumberFormatException {
        return new Float(parseFloat(s));
    }

    public static native int floatToIntBits(float v);

    public static native int floatToRawIntBits(float v);

    public static native float intBitsToFloat(int bits);

    public static boolean isNaN(float v) {
        return v != v;
    }

    public static boolean isInfinite(float v) {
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
        return o instanceof Float && floatToIntBits(((Float) o).value) == floatToIntBits(value);
    }

    public int hashCode() {
        return floatToIntBits(value);
    }

    public int compareTo(Float other) {
        return compare(value, other.value);
    }

    /** Orders -0.0 below 0.0 and NaN above everything, equal to itself. */
    public static int compare(float a, float b) {
        if (a < b) {
            return -1;
        }
        if (a > b) {
            return 1;
        }
        int mine = floatToIntBits(a);
        int theirs = floatToIntBits(b);
        return mine == theirs ? 0 : mine < theirs ? -1 : 1;
    }

    public static String toHexString(float v) {
        if (Math.abs(v) < MIN_NORMAL && v != 0.0f) {
            // A subnormal float: the double form would normalise it, the float form keeps -126.
            int bits = floatToRawIntBits(v);
            String digits = Integer.toHexString(((bits & 0x7fffff) << 1) | 0x1000000).substring(1);
            int end = digits.length();
            while (digits.charAt(end - 1) == '0') {
                end--;
            }
            return (bits < 0 ? "-0x0." : "0x0.") + digits.substring(0, end) + "p-126";
        }
        return Double.toHexString(v);
    }
}
