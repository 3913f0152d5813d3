package java.lang;

public final class Long extends Number implements Comparable<Long> {
    private static final long serialVersionUID = 4290774380558885855L;

    /** The primitive class long, which long.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Long> TYPE = (Class<Long>) Class.getPrimitiveClass("long");

    public static final long MIN_VALUE = 0x8000000000000000L;
    public static final long MAX_VALUE = 0x7fffffffffffffffL;
    public static final int SIZE = 64;

    private final long value;

    public Long(long value) {
        this.value = value;
    }

    public Long(String s) throws NumberFormatException {
        this.value = parseLong(s);
    }

    /** The boxes of -128 to 127, made once: valueOf returns the same object for them. */
    private static final Long[] CACHE = new Long[256];

    static {
        for (int i = 0; i < CACHE.length; i++) {
            CACHE[i] = new Long(i - 128);
        }
    }

    public static Long valueOf(long v) {
        return v >= -128 && v <= 127 ? CACHE[(int) v + 128] : new Long(v);
    }

    public static Long valueOf(String s) throws NumberFormatException {
        return valueOf(parseLong(s, 10));
    }

    public static Long valueOf(String s, int radix) throws NumberFormatException {
        return valueOf(parseLong(s, radix));
    }

    public static long parseLong(String s) throws NumberFormatException {
        return parseLong(s, 10);
    }

    public static native long parseLong(String s, int radix) throws NumberFormatException;

    /** The system property name read as decode reads it, or null when it is unset or no number. */
    public static Long getLong(String name) {
        return getLong(name, null);
    }

    public static Long getLong(String name, long fallback) {
        Long value = getLong(name, null);
        return value != null ? value : valueOf(fallback);
    }

    public static Long getLong(String name, Long fallback) {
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

    public static Long decode(String s) throws NumberFormatException {
        return valueOf(decodeValue(s, MIN_VALUE, MAX_VALUE));
    }

    /** decode's text form: an optional '-', then 0x, 0X, # (hexadecimal) or 0 (octal) or decimal. */
    static long decodeValue(String s, long min, long max) throws NumberFormatException {
        if (s.length() == 0) {
            throw new NumberFormatException("Zero length string");
        }
        int i = 0;
        boolean negative = s.charAt(0) == '-';
        if (negative || s.charAt(0) == '+') {
            i++;
        }
        int n = s.length();
        int radix = 10;
        if (i + 1 < n && s.charAt(i) == '0' && (s.charAt(i + 1) == 'x' || s.charAt(i + 1) == 'X')) {
            radix = 16;
            i += 2;
        } else if (i < n && s.charAt(i) == '#') {
            radix = 16;
            i++;
        } else if (i + 1 < n && s.charAt(i) == '0') {
            radix = 8;
            i++;
        }
        if (i < n && (s.charAt(i) == '-' || s.charAt(i) == '+')) {
            throw new NumberFormatException(s);
        }
        String digits = s.substring(i);
        long v = parseLong(negative ? "-".concat(digits) : digits, radix);
        if (v < min || v > max) {
            throw new NumberFormatException(s);
        }
        return v;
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
        return o instanceof Long && ((Long) o).value == value;
    }

    public int hashCode() {
        return (int) (value ^ (value >>> 32));
    }

    public int compareTo(Long other) {
        return value < other.value ? -1 : value == other.value ? 0 : 1;
    }

    public static String toString(long v) {
        return toString(v, 10, false);
    }

    public static String toString(long v, int radix) {
        return toString(v, radix, false);
    }

    public String toString() {
        return toString(value, 10, false);
    }

    public static String toHexString(long v) {
        return toString(v, 16, true);
    }

    public static String toOctalString(long v) {
        return toString(v, 8, true);
    }

    public static String toBinaryString(long v) {
        return toString(v, 2, true);
    }

    public static int bitCount(long v) {
        return Integer.bitCount((int) v) + Integer.bitCount((int) (v >>> 32));
    }

    public static int numberOfLeadingZeros(long v) {
        int high = (int) (v >>> 32);
        return high != 0 ? Integer.numberOfLeadingZeros(high) : 32 + Integer.numberOfLeadingZeros((int) v);
    }

    public static int numberOfTrailingZeros(long v) {
        int low = (int) v;
        return low != 0 ? Integer.numberOfTrailingZeros(low) : 32 + Integer.numberOfTrailingZeros((int) (v >>> 32));
    }

    public static long highestOneBit(long v) {
        return v == 0 ? 0 : MIN_VALUE >>> numberOfLeadingZeros(v);
    }

    public static long lowestOneBit(long v) {
        return v & -v;
    }

    public static int signum(long v) {
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    }

    public static long reverse(long v) {
        return ((long) Integer.reverse((int) v) << 32) | (Integer.reverse((int) (v >>> 32)) & 0xffffffffL);
    }

    public static long reverseBytes(long v) {
        return ((long) Integer.reverseBytes((int) v) << 32) | (Integer.reverseBytes((int) (v >>> 32)) & 0xffffffffL);
    }

    public static long rotateLeft(long v, int distance) {
        return (v << distance) | (v >>> -distance);
    }

    public static long rotateRight(long v, int distance) {
        return (v >>> distance) | (v << -distance);
    }

    // Digits of v in the radix (10 when out of range); unsigned: v as a 64-bit unsigned value.
    private static native String toString(long v, int radix, boolean unsigned);
}
