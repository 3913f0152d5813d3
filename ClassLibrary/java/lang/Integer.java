package java.lang;

public final class Integer extends Number implements Comparable<Integer> {
    /** The primitive class int, which int.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Integer> TYPE = (Class<Integer>) Class.getPrimitiveClass("int");

    public static final int MIN_VALUE = 0x80000000;
    public static final int MAX_VALUE = 0x7fffffff;

    private final int value;

    public Integer(int value) {
        this.value = value;
    }

    public Integer(String s) throws NumberFormatException {
        this.value = parseInt(s);
    }

    public static Integer valueOf(int v) {
        return new Integer(v);
    }

    public static Integer valueOf(String s) throws NumberFormatException {
        return new Integer(parseInt(s));
    }

    public static Integer valueOf(String s, int radix) throws NumberFormatException {
        return new Integer(parseInt(s, radix));
    }

    public static int parseInt(String s) throws NumberFormatException {
        return parseInt(s, 10);
    }

    public static native int parseInt(String s, int radix) throws NumberFormatException;

    public static Integer decode(String s) throws NumberFormatException {
        return new Integer((int) Long.decodeValue(s, MIN_VALUE, MAX_VALUE));
    }

    public int intValue() {
        return (int) value;
    }

    public long longValue() {
        return value;
    }

    public float floatValue() {
        return value;
    }

    public double doubleValue() {
        return value;
    }

    public boolean equals(Object o) {
        return o instanceof Integer && ((Integer) o).value == value;
    }

    public int hashCode() {
        return value;
    }

    public int compareTo(Integer other) {
        return value < other.value ? -1 : value == other.value ? 0 : 1;
    }

    public static String toString(int v) {
        return toString(v, 10, false);
    }

    public static String toString(int v, int radix) {
        return toString(v, radix, false);
    }

    public String toString() {
        return toString(value, 10, false);
    }

    public static String toHexString(int v) {
        return toString(v, 16, true);
    }

    public static String toOctalString(int v) {
        return toString(v, 8, true);
    }

    public static String toBinaryString(int v) {
        return toString(v, 2, true);
    }

    // Digits of v in the radix (10 when out of range); unsigned: v as a 32-bit unsigned value.
    private static native String toString(int v, int radix, boolean unsigned);

    public static int bitCount(int v) {
        int n = 0;
        for (; v != 0; v &= v - 1) {
            n++;
        }
        return n;
    }

    public static int numberOfLeadingZeros(int v) {
        if (v == 0) {
            return 32;
        }
        int n = 0;
        while (v > 0) {
            v <<= 1;
            n++;
        }
        return n;
    }
}
