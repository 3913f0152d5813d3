package java.lang;

public final class Long extends Number implements Comparable<Long> {
    public static final long MIN_VALUE = 0x8000000000000000L;
    public static final long MAX_VALUE = 0x7fffffffffffffffL;

    private final long value;

    public Long(long value) {
        this.value = value;
    }

    public Long(String s) throws NumberFormatException {
        this.value = parseLong(s);
    }

    public static Long valueOf(long v) {
        return new Long(v);
    }

    /** Parses an optionally signed decimal number that fits a long. */
    public static long parseLong(String s) throws NumberFormatException {
        if (s == null) {
            throw new NumberFormatException("null");
        }
        int n = s.length();
        int i = 0;
        boolean negative = false;
        if (n > 0 && (s.charAt(0) == '-' || s.charAt(0) == '+')) {
            negative = s.charAt(0) == '-';
            i = 1;
        }
        if (i == n) {
            throw new NumberFormatException(s);
        }
        // Accumulate negatively so that MIN_VALUE parses without overflow.
        long result = 0;
        long limit = negative ? MIN_VALUE : -MAX_VALUE;
        for (; i < n; i++) {
            char c = s.charAt(i);
            if (c < '0' || c > '9' || result < limit / 10) {
                throw new NumberFormatException(s);
            }
            result *= 10;
            if (result < limit + (c - '0')) {
                throw new NumberFormatException(s);
            }
            result -= c - '0';
        }
        return negative ? result : -result;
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
        if (v == 0) {
            return "0";
        }
        char[] digits = new char[20];
        int pos = 20;
        boolean negative = v < 0;
        // Work with the negative value so that MIN_VALUE needs no special case.
        long rest = negative ? v : -v;
        while (rest != 0) {
            digits[--pos] = (char) ('0' - (int) (rest % 10));
            rest /= 10;
        }
        if (negative) {
            digits[--pos] = '-';
        }
        return new String(digits, pos, 20 - pos);
    }

    public String toString() {
        return toString(value);
    }
}
