package java.lang;

public final class Short extends Number implements Comparable<Short> {
    /** The primitive class short, which short.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Short> TYPE = (Class<Short>) Class.getPrimitiveClass("short");

    public static final short MIN_VALUE = -32768;
    public static final short MAX_VALUE = 32767;

    private final short value;

    public Short(short value) {
        this.value = value;
    }

    public Short(String s) throws NumberFormatException {
        this.value = parseShort(s);
    }

    public static Short valueOf(short v) {
        return new Short(v);
    }

    public static short parseShort(String s) throws NumberFormatException {
        long v = Long.parseLong(s);
        if (v < MIN_VALUE || v > MAX_VALUE) {
            throw new NumberFormatException(s);
        }
        return (short) v;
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

    public static String toString(short v) {
        return Long.toString(v);
    }

    public String toString() {
        return Long.toString(value);
    }
}
