package java.lang;

public final class Float extends Number implements Comparable<Float> {
    private final float value;

    public Float(float value) {
        this.value = value;
    }

    public static Float valueOf(float v) {
        return new Float(v);
    }

    public static native int floatToRawIntBits(float v);

    public static native float intBitsToFloat(int bits);

    public static boolean isNaN(float v) {
        return v != v;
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
        return o instanceof Float && floatToRawIntBits(((Float) o).value) == floatToRawIntBits(value);
    }

    public int hashCode() {
        int bits = floatToRawIntBits(value);
        return bits;
    }

    public int compareTo(Float other) {
        if (value < other.value) {
            return -1;
        }
        if (value > other.value) {
            return 1;
        }
        int mine = floatToRawIntBits(value);
        int theirs = floatToRawIntBits(other.value);
        return mine == theirs ? 0 : mine < theirs ? -1 : 1;
    }
}
