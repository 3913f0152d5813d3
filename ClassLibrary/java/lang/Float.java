package java.lang;

public final class Float extends Number implements Comparable<Float> {
    /** The primitive class float, which float.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Float> TYPE = (Class<Float>) Class.getPrimitiveClass("float");

    public static final float POSITIVE_INFINITY = 1.0f / 0.0f;
    public static final float NEGATIVE_INFINITY = -1.0f / 0.0f;
    public static final float NaN = 0.0f / 0.0f;
    public static final float MAX_VALUE = 3.4028235e38f;
    public static final float MIN_VALUE = 1.4e-45f;

    private final float value;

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
        if (value < other.value) {
            return -1;
        }
        if (value > other.value) {
            return 1;
        }
        int mine = floatToIntBits(value);
        int theirs = floatToIntBits(other.value);
        return mine == theirs ? 0 : mine < theirs ? -1 : 1;
    }
}
