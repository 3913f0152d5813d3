package java.lang;

/**
 * Decimal text of double and float values as Double.toString and Float.toString give it.
 *
 * A value v = f * 2^e is printed with the fewest digits that fall strictly inside the
 * interval of v: half the distance to the next value on each side, where at a power of
 * two the narrower (lower) gap is taken on both sides. Where both d and d + 1 would end
 * the text inside it, the digit closer to v is used, the even one on a tie. The
 * arithmetic is exact, on unsigned integers held as int[] words (least significant
 * first). Whole numbers below 2^63 whose last bit is worth more than 2 are printed from
 * the integer itself (see wholeNumber), and a single digit in scientific form is followed
 * by the value's next digit, rounded (4.9E-324, 1.4E-45).
 */
final class DecimalText {
    private DecimalText() {
    }

    static String ofDouble(double v) {
        long bits = Double.doubleToRawLongBits(v);
        int biased = (int) (bits >>> 52) & 0x7FF;
        long fraction = bits & 0xFFFFFFFFFFFFFL;
        if (biased == 0x7FF) {
            return fraction != 0 ? "NaN" : bits < 0 ? "-Infinity" : "Infinity";
        }
        if (biased == 0 && fraction == 0) {
            return bits < 0 ? "-0.0" : "0.0";
        }
        long f;
        int e;
        boolean narrow;
        if (biased == 0) {
            f = fraction;
            e = -1074;
            narrow = (fraction & (fraction - 1)) == 0;
        } else {
            f = fraction | (1L << 52);
            e = biased - 1075;
            narrow = fraction == 0;
        }
        return format(bits < 0, f, e, narrow);
    }

    static String ofFloat(float v) {
        int bits = Float.floatToRawIntBits(v);
        int biased = (bits >>> 23) & 0xFF;
        int fraction = bits & 0x7FFFFF;
        if (biased == 0xFF) {
            return fraction != 0 ? "NaN" : bits < 0 ? "-Infinity" : "Infinity";
        }
        if (biased == 0 && fraction == 0) {
            return bits < 0 ? "-0.0" : "0.0";
        }
        long f;
        int e;
        boolean narrow;
        if (biased == 0) {
            f = fraction;
            e = -149;
            narrow = (fraction & (fraction - 1)) == 0;
        } else {
            f = fraction | (1 << 23);
            e = biased - 150;
            narrow = fraction == 0;
        }
        return format(bits < 0, f, e, narrow);
    }

    /**
     * Text of (negative ? -1 : 1) * f * 2^e. narrow: f is a power of two (for a subnormal,
     * any power of two), so the interval is the width of the gap below on both sides.
     */
    private static String format(boolean negative, long f, int e, boolean narrow) {
        if (e >= 0 && topBit(f) + e <= 62) {
            return wholeNumber(negative, f << e, e);
        }
        // First guess of k, the smallest power of ten above the interval's top: v lies in
        // [2^x, 2^(x+1)), and 78913 / 2^18 is a little below log10(2), so the guess never
        // exceeds floor(log10(v)) + 1; the loop further down raises it where it is low.
        int x = e + topBit(f);
        int k = ((x * 78913) >> 18) + (x >= 0 ? 1 : 0);
        // v = r / s; its interval is (r - m, r + m) / s, ends excluded whatever the parity
        // of f (so 1.0E23 prints as 9.999999999999999E22). All numbers of one call have the
        // same number of words, enough for 2^|e| * 10^(|k| + 2) * 2^64.
        int words = ((e < 0 ? -e : e) + 4 * ((k < 0 ? -k : k) + 2) + 64) / 32 + 1;
        int[] r = new int[words];
        int[] s = new int[words];
        int[] m = new int[words];
        int[] sum = new int[words];
        if (e >= 0) {
            set(r, f);
            shiftLeft(r, e + (narrow ? 2 : 1));
            set(s, narrow ? 4 : 2);
            set(m, 1);
            shiftLeft(m, e);
        } else {
            set(r, f);
            shiftLeft(r, narrow ? 2 : 1);
            set(s, 1);
            shiftLeft(s, -e + (narrow ? 2 : 1));
            set(m, 1);
        }
        if (k >= 0) {
            multiplyPow10(s, k);
        } else {
            multiplyPow10(r, -k);
            multiplyPow10(m, -k);
        }
        add(sum, r, m);
        while (compare(sum, s) > 0) {
            multiplySmall(s, 10);
            k++;
        }
        // Now v = 0.d1 d2 ... * 10^k. Keep r and s for the two-digit case.
        int[] r0 = (int[]) r.clone();
        char[] digits = new char[20];
        int count = 0;
        while (true) {
            multiplySmall(r, 10);
            multiplySmall(m, 10);
            int d = divideStep(r, s);
            boolean low = compare(r, m) < 0;
            add(sum, r, m);
            boolean high = compare(sum, s) > 0;
            if (!low && !high) {
                digits[count++] = (char) ('0' + d);
                continue;
            }
            if (low && high) {
                // Both d and d + 1 are in the interval: take the closer, the even one on a tie.
                add(sum, r, r);
                int c = compare(sum, s);
                if (c > 0 || (c == 0 && (d & 1) != 0)) {
                    d++;
                }
            } else if (high) {
                d++;
            }
            digits[count++] = (char) ('0' + d);
            break;
        }
        boolean plain = k >= -2 && k <= 7;
        if (count == 1 && !plain) {
            // Scientific form shows at least two digits: the value rounded to two places
            // at the scale of the shortest digit (one place further when the first is 0).
            int[] two = (int[]) r0.clone();
            int pair = twoDigits(two, s, sum);
            if (pair < 10) {
                two = r0;
                multiplySmall(two, 10);
                pair = twoDigits(two, s, sum);
                k--;
            }
            if (pair == 100) {
                pair = 10;
                k++;
            }
            digits[0] = (char) ('0' + pair / 10);
            digits[1] = (char) ('0' + pair % 10);
            count = pair % 10 == 0 ? 1 : 2;
        }
        return layout(negative, digits, count, k);
    }

    /**
     * Text of a whole number below 2^63 whose last bit is worth 2^e: the value rounded to a
     * multiple of 10^n, n = floor((e - 2) * log10(2)), with all the digits left shown. For
     * large values this is longer than the shortest text (1.23456792E8 for the float
     * 123456792, where 1.2345679E8 would do); Java programs expect these digits.
     */
    private static String wholeNumber(boolean negative, long value, int e) {
        int dropped = e >= 2 ? ((e - 2) * 78913) >> 18 : 0;
        long unit = 1;
        for (int i = 0; i < dropped; i++) {
            unit *= 10;
        }
        long kept = value / unit;
        long rest = value % unit;
        if (rest * 2 >= unit && dropped > 0) {
            kept++;
        }
        char[] digits = new char[20];
        int count = 0;
        for (long t = kept; t != 0; t /= 10) {
            count++;
        }
        for (int i = count - 1; i >= 0; i--) {
            digits[i] = (char) ('0' + (int) (kept % 10));
            kept /= 10;
        }
        int k = count + dropped;
        while (count > 1 && digits[count - 1] == '0') {
            count--;
        }
        return layout(negative, digits, count, k);
    }

    /** For r < s: the two digits of r / s after the point, rounded half to even (0 to 100). */
    private static int twoDigits(int[] r, int[] s, int[] scratch) {
        multiplySmall(r, 10);
        int d1 = divideStep(r, s);
        multiplySmall(r, 10);
        int pair = d1 * 10 + divideStep(r, s);
        add(scratch, r, r);
        int c = compare(scratch, s);
        if (c > 0 || (c == 0 && (pair & 1) != 0)) {
            pair++;
        }
        return pair;
    }

    /** Places the point: plain for 1e-3 <= |v| < 1e7, else d.ddd followed by E and the exponent. */
    private static String layout(boolean negative, char[] digits, int count, int k) {
        StringBuilder out = new StringBuilder(26);
        if (negative) {
            out.append('-');
        }
        if (k >= -2 && k <= 7) {
            if (k <= 0) {
                out.append("0.");
                for (int i = k; i < 0; i++) {
                    out.append('0');
                }
                out.append(digits, 0, count);
            } else {
                for (int i = 0; i < k; i++) {
                    out.append(i < count ? digits[i] : '0');
                }
                out.append('.');
                if (count > k) {
                    out.append(digits, k, count - k);
                } else {
                    out.append('0');
                }
            }
        } else {
            out.append(digits[0]);
            out.append('.');
            if (count > 1) {
                out.append(digits, 1, count - 1);
            } else {
                out.append('0');
            }
            out.append('E');
            out.append(k - 1);
        }
        return out.toString();
    }

    /** Position of the highest set bit of a positive value. */
    private static int topBit(long value) {
        int n = 0;
        while ((value >>> n) > 1) {
            n++;
        }
        return n;
    }

    private static void set(int[] a, long value) {
        for (int i = 0; i < a.length; i++) {
            a[i] = 0;
        }
        a[0] = (int) value;
        a[1] = (int) (value >>> 32);
    }

    private static void shiftLeft(int[] a, int n) {
        int words = n >>> 5;
        int bits = n & 31;
        for (int i = a.length - 1; i >= 0; i--) {
            int from = i - words;
            long hi = from >= 0 ? a[from] & 0xFFFFFFFFL : 0;
            long lo = from - 1 >= 0 ? a[from - 1] & 0xFFFFFFFFL : 0;
            a[i] = bits == 0 ? (int) hi : (int) ((hi << bits) | (lo >>> (32 - bits)));
        }
    }

    private static void multiplySmall(int[] a, int factor) {
        long carry = 0;
        long m = factor & 0xFFFFFFFFL;
        for (int i = 0; i < a.length; i++) {
            long p = (a[i] & 0xFFFFFFFFL) * m + carry;
            a[i] = (int) p;
            carry = p >>> 32;
        }
    }

    private static void multiplyPow10(int[] a, int n) {
        while (n >= 9) {
            multiplySmall(a, 1000000000);
            n -= 9;
        }
        int factor = 1;
        while (n-- > 0) {
            factor *= 10;
        }
        multiplySmall(a, factor);
    }

    /** target = a + b. */
    private static void add(int[] target, int[] a, int[] b) {
        long carry = 0;
        for (int i = 0; i < a.length; i++) {
            long t = (a[i] & 0xFFFFFFFFL) + (b[i] & 0xFFFFFFFFL) + carry;
            target[i] = (int) t;
            carry = t >>> 32;
        }
    }

    private static int compare(int[] a, int[] b) {
        for (int i = a.length - 1; i >= 0; i--) {
            if (a[i] != b[i]) {
                return (a[i] & 0xFFFFFFFFL) < (b[i] & 0xFFFFFFFFL) ? -1 : 1;
            }
        }
        return 0;
    }

    /** For r < 10 * s: returns r / s and leaves r % s in r. */
    private static int divideStep(int[] r, int[] s) {
        int q = 0;
        while (compare(r, s) >= 0) {
            long borrow = 0;
            for (int i = 0; i < r.length; i++) {
                long t = (r[i] & 0xFFFFFFFFL) - (s[i] & 0xFFFFFFFFL) - borrow;
                r[i] = (int) t;
                borrow = (t >>> 63);
            }
            q++;
        }
        return q;
    }
}
