package java.math;

/**
 * BigInteger text in radix 2 to 36, in groups of as many digits as one int holds: the
 * value is built group by group (times radix^k, plus the group) and taken apart again by
 * repeated division by radix^k. Also the powers of ten that decimal code shares.
 */
final class Radix {
    private Radix() {
    }

    private static final long MASK = 0xffffffffL;
    private static final int[] DIGITS_PER_WORD = new int[Character.MAX_RADIX + 1];
    private static final int[] GROUP_RADIX = new int[Character.MAX_RADIX + 1];

    static {
        for (int r = Character.MIN_RADIX; r <= Character.MAX_RADIX; r++) {
            int k = 0;
            long p = 1;
            while (p * r <= Integer.MAX_VALUE) {
                p *= r;
                k++;
            }
            DIGITS_PER_WORD[r] = k;
            GROUP_RADIX[r] = (int) p;
        }
    }

    private static BigInteger[] powers = new BigInteger[64];

    /** 10^n for n >= 0, the smaller ones kept. */
    static BigInteger powerOfTen(int n) {
        BigInteger[] p = powers;
        if (n < p.length && p[n] != null) {
            return p[n];
        }
        BigInteger v;
        if (n < 19) {
            long x = 1;
            for (int i = 0; i < n; i++) {
                x *= 10;
            }
            v = BigInteger.valueOf(x);
        } else {
            v = powerOfTen(n / 2);
            v = v.multiply(v);
            if ((n & 1) != 0) {
                v = v.multiply(BigInteger.TEN);
            }
        }
        if (n < p.length) {
            p[n] = v;
        }
        return v;
    }

    static BigInteger parse(String val, int radix) {
        if (radix < Character.MIN_RADIX || radix > Character.MAX_RADIX) {
            throw new NumberFormatException("Radix out of range");
        }
        int len = val.length();
        if (len == 0) {
            throw new NumberFormatException("Zero length BigInteger");
        }
        int sign = 1;
        int cursor = 0;
        int minus = val.lastIndexOf('-');
        int plus = val.lastIndexOf('+');
        if (minus >= 0) {
            if (minus != 0 || plus >= 0) {
                throw new NumberFormatException("Illegal embedded sign character");
            }
            sign = -1;
            cursor = 1;
        } else if (plus >= 0) {
            if (plus != 0) {
                throw new NumberFormatException("Illegal embedded sign character");
            }
            cursor = 1;
        }
        if (cursor == len) {
            throw new NumberFormatException("Zero length BigInteger");
        }
        while (cursor < len && Character.digit(val.charAt(cursor), radix) == 0) {
            cursor++;
        }
        if (cursor == len) {
            return BigInteger.ZERO;
        }
        int digits = len - cursor;
        int perWord = DIGITS_PER_WORD[radix];
        int first = digits % perWord;
        if (first == 0) {
            first = perWord;
        }
        String group = val.substring(cursor, cursor + first);
        int value = 0;
        for (int i = 0; i < group.length(); i++) {
            int d = Character.digit(group.charAt(i), radix);
            if (d < 0) {
                throw new NumberFormatException("For input string: \"" + group + "\""
                        + (radix == 10 ? "" : " under radix " + radix));
            }
            value = value * radix + d;
        }
        cursor += first;
        int words = (int) (((long) digits * bitsPerDigit(radix) >>> 10) / 32) + 2;
        int[] mag = new int[words];
        mag[words - 1] = value;
        long groupRadix = GROUP_RADIX[radix];
        while (cursor < len) {
            value = 0;
            for (int i = 0; i < perWord; i++) {
                int d = Character.digit(val.charAt(cursor++), radix);
                if (d < 0) {
                    throw new NumberFormatException("Illegal digit");
                }
                value = value * radix + d;
            }
            // mag = mag * radix^k + value
            long carry = value & MASK;
            for (int i = words - 1; i >= 0; i--) {
                long p = (mag[i] & MASK) * groupRadix + carry;
                mag[i] = (int) p;
                carry = p >>> 32;
            }
        }
        int[] m = stripped(mag);
        BigInteger.checkRange(m);
        return BigInteger.of(sign, m);
    }

    /** An upper bound of the bits per digit, times 1024. */
    private static int bitsPerDigit(int radix) {
        return (int) Math.ceil(Math.log(radix) / Math.log(2) * 1024) + 1;
    }

    private static int[] stripped(int[] mag) {
        return BigInteger.of(1, mag).magnitude;
    }

    static String toString(BigInteger v, int radix) {
        if (radix < Character.MIN_RADIX || radix > Character.MAX_RADIX) {
            radix = 10;
        }
        if (v.signum == 0) {
            return "0";
        }
        int perWord = DIGITS_PER_WORD[radix];
        long groupRadix = GROUP_RADIX[radix];
        int[] q = (int[]) v.magnitude.clone();
        int start = 0;
        int[] groups = new int[q.length * 32 / perWord + 2];
        int count = 0;
        while (start < q.length) {
            long r = 0;
            for (int i = start; i < q.length; i++) {
                long num = r << 32 | (q[i] & MASK);
                long digit = BigInteger.divideUnsigned(num, groupRadix);
                q[i] = (int) digit;
                r = num - digit * groupRadix;
            }
            groups[count++] = (int) r;
            while (start < q.length && q[start] == 0) {
                start++;
            }
        }
        StringBuilder sb = new StringBuilder(count * perWord + 1);
        if (v.signum < 0) {
            sb.append('-');
        }
        sb.append(Integer.toString(groups[count - 1], radix));
        for (int i = count - 2; i >= 0; i--) {
            String g = Integer.toString(groups[i], radix);
            for (int pad = g.length(); pad < perWord; pad++) {
                sb.append('0');
            }
            sb.append(g);
        }
        return sb.toString();
    }
}
