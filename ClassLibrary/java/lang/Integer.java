package java.lang;

public final class Integer extends Number implements Comparable<Integer> {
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

    public static int parseInt(String s) throws NumberFormatException {
        long v = Long.parseLong(s);
        if (v < MIN_VALUE || v > MAX_VALUE) {
            throw new NumberFormatException(s);
        }
        return (int) v;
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
        return Long.toString(v);
    }

    public String toString() {
        return Long.toString(value);
    }

    public static String toHexString(int v) {
        return String.toHex(v);
    }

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
