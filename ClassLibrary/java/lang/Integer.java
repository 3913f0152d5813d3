package java.lang;

public final class Integer extends Number implements Comparable<Integer> {
    private static final long serialVersionUID = 1360826667806852920L;

    /** The primitive class int, which int.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Integer> TYPE = (Class<Integer>) Class.getPrimitiveClass("int");

    public static final int MIN_VALUE = 0x80000000;
    public static final int MAX_VALUE = 0x7fffffff;
    public static final int SIZE = 32;

    private final int value;

    public Integer(int value) {
        this.value = value;
    }

    public Integer(String s) throws NumberFormatException {
        this.value = parseInt(s);
    }

    /** The boxes of -128 to 127, made once: valueOf returns the same object for them. */
    private static final Integer[] CACHE = new Integer[256];

    static {
        for (int i = 0; i < CACHE.length; i++) {
            CACHE[i] = new Integer(i - 128);
        }
    }

    public static Integer valueOf(int v) {
        return v >= -128 && v <= 127 ? CACHE[v + 128] : new Integer(v);
    }

    public static Integer valueOf(String s) throws NumberFormatException {
        return valueOf(parseInt(s));
    }

    public static Integer valueOf(String s, int radix) throws NumberFormatException {
        return valueOf(parseInt(s, radix));
    }

    public static int parseInt(String s) throws NumberFormatException {
        return parseInt(s, 10);
    }

    public static native int parseInt(String s, int radix) throws NumberFormatException;

    /** The system property name read as decode reads it, or null when it is unset or no number. */
    public static Integer getInteger(String name) {
        return getInteger(name, null);
    }

    public static Integer getInteger(String name, int fallback) {
        Integer value = getInteger(name, null);
        return value != null ? value : valueOf(fallback);
    }

    public static Integer getInteger(String name, Integer fallback) {
        String text = name == null || name.length() == 0 ? null : System.getProperty(name);
        if (text != null) {
            try {
                return decode(text);
            } catch (NumberFormatException e) {
                // Not a number: the fallback.
            }
        }
        return fallback;
    }

    public static Integer decode(String s) throws NumberFormatException {
        return valueOf((int) Long.decodeValue(s, MIN_VALUE, MAX_VALUE));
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

    public static int numberOfTrailingZeros(int v) {
        if (v == 0) {
            return 32;
        }
        int n = 0;
        while ((v & 1) == 0) {
            v >>>= 1;
            n++;
        }
        return n;
    }

    public static int highestOneBit(int v) {
        return v == 0 ? 0 : MIN_VALUE >>> numberOfLeadingZeros(v);
    }

    public static int lowestOneBit(int v) {
        return v & -v;
    }

    public static int signum(int v) {
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    }

    public static int reverse(int v) {
        int r = 0;
        for (int i = 0; i < 32; i++) {
            r = (r << 1) | (v & 1);
            v >>>= 1;
        }
        return r;
    }

    public static int reverseBytes(int v) {
        return (v << 24) | ((v & 0xff00) << 8) | ((v >>> 8) & 0xff00) | (v >>> 24);
    }

    public static int rotateLeft(int v, int distance) {
        return (v << distance) | (v >>> -distance);
    }

    public static int rotateRight(int v, int distance) {
        return (v >>> distance) | (v << -distance);
    }
}
