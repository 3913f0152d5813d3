package java.lang;

public final class Double extends Number implements Comparable<Double> {
    private final double value;

    public Double(double value) {
        this.value = value;
    }

    public static Double valueOf(double v) {
        return new Double(v);
    }

    public static native long doubleToRawLongBits(double v);

    public static native double longBitsToDouble(long bits);

    public static boolean isNaN(double v) {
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
        return o instanceof Double && doubleToRawLongBits(((Double) o).value) == doubleToRawLongBits(value);
    }

    public int hashCode() {
        long bits = doubleToRawLongBits(value);
        return (int) (bits ^ (bits >>> 32));
    }

    public int compareTo(Double other) {
        if (value < other.value) {
            return -1;
        }
        if (value > other.value) {
            return 1;
        }
        long mine = doubleToRawLongBits(value);
        long theirs = doubleToRawLongBits(other.value);
        return mine == theirs ? 0 : mine < theirs ? -1 : 1;
    }
}
