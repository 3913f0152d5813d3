package java.lang;

public final class Short extends Number implements Comparable<Short> {
    private static final long serialVersionUID = 7515723908773894738L;

    /** The primitive class short, which short.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Short> TYPE = (Class<Short>) Class.getPrimitiveClass("short");

    public static final short MIN_VALUE = -32768;
    public static final short MAX_VALUE = 32767;
    public static final int SIZE = 16;

    private final short value;

    public Short(short value) {
        this.value = value;
    }

    public Short(String s) throws NumberFormatException {
        this.value = parseShort(s);
    }

    /** The boxes of -128 to 127, made once: valueOf returns the same object for them. */
    private static final Short[] CACHE = new Short[256];

    static {
        for (int i = 0; i < CACHE.length; i++) {
            CACHE[i] = new Short((short) (i - 128));
        }
    }

    public static Short valueOf(short v) {
        return v >= -128 && v <= 127 ? CACHE[v + 128] : new Short(v);
    }

    public static Short valueOf(String s) throws NumberFormatException {
        return valueOf(parseShort(s, 10));
    }

    public static Short valueOf(String s, int radix) throws NumberFormatException {
        return valueOf(parseShort(s, radix));
    }

    public static short parseShort(String s) throws NumberFormatException {
        return parseShort(s, 10);
    }

    public static short parseShort(String s, int radix) throws NumberFormatException {
        int v = Integer.parseInt(s, radix);
        if (v < MIN_VALUE || v > MAX_VALUE) {
            throw new NumberFormatException("Value out of range. Value:\"" + s + "\" Radix:" + radix);
        }
        return (short) v;
    }

    public static Short decode(String s) throws NumberFormatException {
        int v = Integer.decode(s).intValue();
        if (v < MIN_VALUE || v > MAX_VALUE) {
            throw new NumberFormatException("Value " + v + " out of range from input " + s);
        }
        return valueOf((short) v);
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
        return o instanceof Short && ((Short) o).value == value;
    }

    public int hashCode() {
        return value;
    }

    public int compareTo(Short other) {
        return value < other.value ? -1 : value == other.value ? 0 : 1;
    }

    public static short reverseBytes(short v) {
        return (short) ((v << 8) | ((v >> 8) & 0xff));
    }

    public static String toString(short v) {
        return Long.toString(v);
    }

    public String toString() {
        return Long.toString(value);
    }
}
