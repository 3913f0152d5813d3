package java.text;

/**
 * Exact arithmetic on unsigned integers of any size, held as int[] words, least significant
 * first, each word taken unsigned. The number formats need it rarely (deciding a rounding
 * tie against a double's exact value, printing the digits of a BigInteger), so it is kept
 * plain rather than fast.
 */
final class WordArithmetic {
    private static final long MASK = 0xFFFFFFFFL;

    private WordArithmetic() {
    }

    static int[] ofLong(long value) {
        return new int[] { (int) value, (int) (value >>> 32) };
    }

    /** The integer the decimal digits ('0' to '9') name. */
    static int[] ofDigits(char[] digits, int count) {
        int[] words = new int[count / 9 + 1];
        for (int i = 0; i < count; i++) {
            words = multiplyAdd(words, 10, digits[i] - '0');
        }
        return words;
    }

    /** words * factor + addend, for a factor and addend below 2^31. */
    static int[] multiplyAdd(int[] words, int factor, int addend) {
        int[] result = new int[words.length + 1];
        long carry = addend;
        for (int i = 0; i < words.length; i++) {
            long t = (words[i] & MASK) * factor + carry;
            result[i] = (int) t;
            carry = t >>> 32;
        }
        result[words.length] = (int) carry;
        return result;
    }

    /** words * 5^exponent. */
    static int[] multiplyPowerOfFive(int[] words, int exponent) {
        while (exponent >= 13) {
            words = multiplyAdd(words, 1220703125, 0);
            exponent -= 13;
        }
        int factor = 1;
        for (int i = 0; i < exponent; i++) {
            factor *= 5;
        }
        return multiplyAdd(words, factor, 0);
    }

    /** words * 2^bits. */
    static int[] shiftLeft(int[] words, int bits) {
        int wordShift = bits >>> 5;
        int bitShift = bits & 31;
        int[] result = new int[words.length + wordShift + 1];
        for (int i = 0; i < words.length; i++) {
            long shifted = (words[i] & MASK) << bitShift;
            result[i + wordShift] |= (int) shifted;
            result[i + wordShift + 1] |= (int) (shifted >>> 32);
        }
        return result;
    }

    /** -1, 0 or 1 as a is less than, equal to or greater than b. */
    static int compare(int[] a, int[] b) {
        int n = Math.max(a.length, b.length);
        for (int i = n - 1; i >= 0; i--) {
            long x = i < a.length ? a[i] & MASK : 0;
            long y = i < b.length ? b[i] & MASK : 0;
            if (x != y) {
                return x < y ? -1 : 1;
            }
        }
        return 0;
    }

    /** The words of a big-endian byte magnitude. */
    static int[] ofBytes(byte[] magnitude) {
        int[] words = new int[magnitude.length / 4 + 1];
        for (int i = 0; i < magnitude.length; i++) {
            int fromEnd = magnitude.length - 1 - i;
            words[fromEnd >>> 2] |= (magnitude[i] & 0xFF) << (8 * (fromEnd & 3));
        }
        return words;
    }

    /** The decimal digits of the integer, most significant first, without leading zeros. */
    static String toDecimal(int[] words) {
        int[] rest = words.clone();
        StringBuilder reversed = new StringBuilder();
        while (!isZero(rest)) {
            long remainder = 0;
            for (int i = rest.length - 1; i >= 0; i--) {
                long t = (remainder << 32) | (rest[i] & MASK);
                rest[i] = (int) (t / 1000000000L);
                remainder = t % 1000000000L;
            }
            for (int i = 0; i < 9; i++) {
                reversed.append((char) ('0' + remainder % 10));
                remainder /= 10;
            }
        }
        int end = reversed.length();
        while (end > 0 && reversed.charAt(end - 1) == '0') {
            end--;
        }
        reversed.setLength(end);
        return reversed.reverse().toString();
    }

    private static boolean isZero(int[] words) {
        for (int w : words) {
            if (w != 0) {
                return false;
            }
        }
        return true;
    }
}
