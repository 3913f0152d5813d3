package java.text;

import java.math.RoundingMode;

/**
 * The decimal digits of a magnitude as the number formats round, print and parse them:
 * digits[0..count) are the characters '0' to '9', the first and the last not '0', and stand
 * for 0.d1 d2 ... dn * 10^decimalAt. No digits stand for zero.
 *
 * A double is taken with the digits Double.toString gives it, the shortest that read back as
 * the same double, as the platform's formats do: 0.1 is the digit 1 and prints as 0.1 at any
 * number of places, and the directed rounding modes round those digits. Only when rounding
 * to nearest meets a tie in them (a 5 and nothing after it) does the double's exact binary
 * value decide which way it goes.
 */
final class DecimalDigits {
    private static final char[] LONG_MIN_DIGITS = "9223372036854775808".toCharArray();
    private static final String UNNECESSARY_MESSAGE =
        "Rounding needed with the rounding mode being set to RoundingMode.UNNECESSARY";

    char[] digits = new char[24];
    int count;
    int decimalAt;
    /** The double these digits were taken from, for ties; NaN when the digits are exact. */
    private double source = Double.NaN;

    boolean isZero() {
        return count == 0;
    }

    void clear() {
        count = 0;
        decimalAt = 0;
        source = Double.NaN;
    }

    void append(char digit) {
        if (count == digits.length) {
            char[] larger = new char[count * 2];
            System.arraycopy(digits, 0, larger, 0, count);
            digits = larger;
        }
        digits[count++] = digit;
    }

    /** The magnitude taken unsigned, so that Long.MIN_VALUE stands for 2^63. */
    void setUnsigned(long value) {
        clear();
        char[] reversed = new char[20];
        int n = 0;
        while (value != 0) {
            long quotient = (value >>> 1) / 5;
            reversed[n++] = (char) ('0' + (value - quotient * 10));
            value = quotient;
        }
        int low = 0;
        while (low < n && reversed[low] == '0') {
            low++;
        }
        for (int i = n - 1; i >= low; i--) {
            append(reversed[i]);
        }
        decimalAt = n;
    }

    /** The digits of a decimal integer text without leading zeros. */
    void setInteger(String text) {
        clear();
        int end = text.length();
        while (end > 0 && text.charAt(end - 1) == '0') {
            end--;
        }
        for (int i = 0; i < end; i++) {
            append(text.charAt(i));
        }
        decimalAt = text.length();
    }

    /** Powers of ten that doubles hold exactly. */
    private static final double[] POWERS_OF_TEN = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

    /** The shortest digits of a finite double that is zero or positive. */
    void setDouble(double value) {
        clear();
        if (value == 0) {
            return;
        }
        if (!setShortDecimal(value)) {
            setFromText(value);
        }
        source = value;
    }

    /**
     * Finds the digits of a double that some decimal of at most 15 significant digits reads
     * back as, without building Double.toString's text: for k = 0, 1, ... the value times 10^k
     * is rounded to a whole number c, which is the answer when c / 10^k gives the value back.
     * Doubles are more than 15 digits precise, so two such decimals never read back as the
     * same double; the first k that works therefore gives the shortest digits, which are
     * the ones Double.toString writes. The product is within a quarter of c, so c is found
     * when it exists. Returns false for values this does not settle.
     */
    private boolean setShortDecimal(double value) {
        if (value >= 1e15) {
            return false;
        }
        for (int k = 0; k < POWERS_OF_TEN.length; k++) {
            double scaled = value * POWERS_OF_TEN[k];
            if (scaled >= 1e15) {
                return false;
            }
            long candidate = (long) (scaled + 0.5);
            if (candidate != 0 && (double) candidate / POWERS_OF_TEN[k] == value) {
                setUnsigned(candidate);
                decimalAt -= k;
                return true;
            }
        }
        return false;
    }

    /**
     * Sets the digits of a positive double already rounded to fractionDigits places, where
     * that can be settled from the double itself: the value times 10^places lies between 1 and
     * 10^12, and no rounding boundary (a half for rounding to nearest, a whole number for the
     * directed modes) lies within its error margin. The shortest digits of the double lie
     * within that margin too, so they round the same way. Returns false, leaving the digits
     * unset, for the cases that need the shortest digits themselves.
     */
    boolean setRoundedToFraction(double value, int fractionDigits, RoundingMode mode, boolean negative) {
        if (fractionDigits >= POWERS_OF_TEN.length || mode == RoundingMode.UNNECESSARY) {
            return false;
        }
        double scaled = value * POWERS_OF_TEN[fractionDigits];
        if (scaled < 0.01 && fractionDigits < 20) {
            // The digits begin two places or more beyond the last one kept: zero, whatever
            // the mode (see roundToFraction).
            clear();
            return true;
        }
        if (!(scaled >= 1.0 && scaled < 1e12)) {
            return false;
        }
        double margin = scaled * 0x1p-48;
        double floor = Math.floor(scaled);
        double fraction = scaled - floor;
        boolean up;
        switch (mode) {
            case HALF_UP:
            case HALF_DOWN:
            case HALF_EVEN:
                if (Math.abs(fraction - 0.5) <= margin) {
                    return false;
                }
                up = fraction > 0.5;
                break;
            default:
                if (fraction <= margin || fraction >= 1.0 - margin) {
                    return false;
                }
                up = mode == RoundingMode.UP || (mode == RoundingMode.CEILING && !negative)
                    || (mode == RoundingMode.FLOOR && negative);
                break;
        }
        setUnsigned((long) floor + (up ? 1 : 0));
        decimalAt -= fractionDigits;
        return true;
    }

    /** The digits of Double.toString's text for the value. */
    void setFromText(double value) {
        clear();
        String text = Double.toString(value);
        int exponentAt = text.indexOf('E');
        int end = exponentAt < 0 ? text.length() : exponentAt;
        int exponent = exponentAt < 0 ? 0 : Integer.parseInt(text.substring(exponentAt + 1));
        int point = end;
        int leadingZeros = 0;
        for (int i = 0; i < end; i++) {
            char c = text.charAt(i);
            if (c == '.') {
                point = i;
            } else if (c == '0' && count == 0) {
                leadingZeros++;
            } else {
                append(c);
            }
        }
        while (count > 0 && digits[count - 1] == '0') {
            count--;
        }
        decimalAt = point + exponent - leadingZeros;
    }

    /** Multiplies the exact digits by a positive factor. */
    void multiply(long factor) {
        long carry = 0;
        for (int i = count - 1; i >= 0; i--) {
            long t = (digits[i] - '0') * factor + carry;
            digits[i] = (char) ('0' + t % 10);
            carry = t / 10;
        }
        String high = carry == 0 ? "" : Long.toString(carry);
        char[] shifted = new char[Math.max(digits.length, count + high.length() + 4)];
        high.getChars(0, high.length(), shifted, 0);
        System.arraycopy(digits, 0, shifted, high.length(), count);
        digits = shifted;
        count += high.length();
        decimalAt += high.length();
        while (count > 0 && digits[count - 1] == '0') {
            count--;
        }
    }

    /**
     * Rounds to the given number of places after the decimal point. Digits that begin more
     * than one place beyond it give zero whatever the mode, and a lone 5 in the first place
     * beyond it, at the fourth decimal place or later, goes down to even and up otherwise
     * without a look at the exact value, as on the platform.
     */
    void roundToFraction(int fractionDigits, RoundingMode mode, boolean negative) {
        if (count == 0) {
            return;
        }
        int position = decimalAt + fractionDigits;
        if (position < 0) {
            count = 0;
            return;
        }
        if (position == 0 && count == 1 && digits[0] == '5' && decimalAt <= -3 && !Double.isNaN(source)
            && (mode == RoundingMode.HALF_EVEN || mode == RoundingMode.HALF_UP || mode == RoundingMode.HALF_DOWN)) {
            finishRounding(0, mode != RoundingMode.HALF_EVEN);
            return;
        }
        round(position, mode, negative);
    }

    /** Keeps the first position digits, rounding by the mode. */
    void round(int position, RoundingMode mode, boolean negative) {
        if (position < 0 || position >= count) {
            return;
        }
        finishRounding(position, roundsUp(position, mode, negative));
    }

    private void finishRounding(int position, boolean up) {
        if (up) {
            int i = position - 1;
            while (i >= 0 && digits[i] == '9') {
                i--;
            }
            if (i < 0) {
                digits[0] = '1';
                count = 1;
                decimalAt++;
            } else {
                digits[i]++;
                count = i + 1;
            }
        } else {
            count = position;
            while (count > 0 && digits[count - 1] == '0') {
                count--;
            }
        }
    }

    /** Whether dropping the digits from position on (not all zeros) rounds up. */
    private boolean roundsUp(int position, RoundingMode mode, boolean negative) {
        switch (mode) {
            case UP:
                return true;
            case DOWN:
                return false;
            case CEILING:
                return !negative;
            case FLOOR:
                return negative;
            case HALF_UP:
            case HALF_DOWN:
            case HALF_EVEN:
                char first = digits[position];
                if (first != '5') {
                    return first > '5';
                }
                if (position < count - 1) {
                    return true;
                }
                int exact = compareSourceWithDigits();
                if (exact != 0) {
                    return exact > 0;
                }
                if (mode == RoundingMode.HALF_UP) {
                    return true;
                }
                if (mode == RoundingMode.HALF_DOWN) {
                    return false;
                }
                return position > 0 && ((digits[position - 1] - '0') & 1) != 0;
            case UNNECESSARY:
                throw new ArithmeticException(UNNECESSARY_MESSAGE);
        }
        throw new IllegalArgumentException();
    }

    /**
     * The sign of (source - digits), 0 when the digits are exact. A double is m * 2^e and the
     * digits are N * 10^k; both sides are brought to integers by moving the powers of 2 and 5
     * across.
     */
    private int compareSourceWithDigits() {
        if (Double.isNaN(source)) {
            return 0;
        }
        if (source < 9.223372036854775807E18 && source == Math.floor(source)) {
            // The platform does not look at the exact value of a whole number below 2^63
            // and takes it as lying above a tie in its digits.
            return 1;
        }
        long bits = Double.doubleToLongBits(source);
        int biased = (int) (bits >>> 52) & 0x7FF;
        long mantissa = bits & 0xFFFFFFFFFFFFFL;
        int e;
        if (biased == 0) {
            e = -1074;
        } else {
            mantissa |= 1L << 52;
            e = biased - 1075;
        }
        int k = decimalAt - count;
        int[] left = WordArithmetic.ofLong(mantissa);
        int[] right = WordArithmetic.ofDigits(digits, count);
        if (e > k) {
            left = WordArithmetic.shiftLeft(left, e - k);
        } else {
            right = WordArithmetic.shiftLeft(right, k - e);
        }
        if (k > 0) {
            right = WordArithmetic.multiplyPowerOfFive(right, k);
        } else {
            left = WordArithmetic.multiplyPowerOfFive(left, -k);
        }
        return WordArithmetic.compare(left, right);
    }

    /**
     * Whether the digits name a whole number that a long holds, with the given sign. Zero
     * fits unless it is negative and negative zero counts.
     */
    boolean fitsInLong(boolean positive, boolean ignoreNegativeZero) {
        while (count > 0 && digits[count - 1] == '0') {
            count--;
        }
        if (count == 0) {
            return positive || ignoreNegativeZero;
        }
        if (decimalAt < count || decimalAt > 19) {
            return false;
        }
        if (decimalAt < 19) {
            return true;
        }
        for (int i = 0; i < count; i++) {
            if (digits[i] != LONG_MIN_DIGITS[i]) {
                return digits[i] < LONG_MIN_DIGITS[i];
            }
        }
        return count < decimalAt || !positive;
    }

    /** The whole number the digits name, for digits fitsInLong accepted; 2^63 gives MIN_VALUE. */
    long toLong() {
        long value = 0;
        for (int i = 0; i < decimalAt; i++) {
            value = value * 10 + (i < count ? digits[i] - '0' : 0);
        }
        return value;
    }

    /** The double nearest to the digits. */
    double toDouble() {
        if (count == 0) {
            return 0.0;
        }
        if (decimalAt > 400) {
            return Double.POSITIVE_INFINITY;
        }
        if (decimalAt < -400) {
            return 0.0;
        }
        StringBuilder text = new StringBuilder(count + 16);
        text.append("0.").append(digits, 0, count).append('E').append(decimalAt);
        return Double.parseDouble(text.toString());
    }
}
