package java.lang;

public final class Byte extends Number implements Comparable<Byte> {
    /** The primitive class byte, which byte.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Byte> TYPE = (Class<Byte>) Class.getPrimitiveClass("byte");

    public static final byte MIN_VALUE = -128;
    public static final byte MAX_VALUE = 127;

    private final byte value;

    public Byte(byte value) {
        this.value = value;
    }

    public Byte(String s) throws NumberFormatException {
        this.value = parseByte(s);
    }

    public static Byte valueOf(byte v) {
        return new Byte(v);
    }

    public static byte parseByte(String s) throws NumberFormatException {
        long v = Long.parseLong(s);
        if (v < MIN_VALUE || v > MAX_VALUE) {
            throw new NumberFormatException(s);
        }
        return (byte) v;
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
        return o instanceof Byte && ((Byte) o).value == value;
    }

    public int hashCode() {
        return value;
    }

    public int compareTo(Byte other) {
        return value < other.value ? -1 : value == other.value ? 0 : 1;
    }

    public static String toString(byte v) {
        return Long.toString(v);
    }

    public String toString() {
        return Long.toString(value);
    }
}
