package java.math;

/**
 * BigDecimal's text: an optional sign, decimal digits (any Unicode decimal digit) with at
 * most one point and at least one digit, then optionally 'e' or 'E', a sign and the
 * exponent's digits. The scale is the number of digits after the point minus the
 * exponent and must be an int.
 */
final class Parse {
    private Parse() {
    }

    static BigDecimal parse(char[] in, int offset, int len) {
        if ((in.length | len | offset) < 0 || len > in.length - offset) {
            throw new NumberFormatException("Bad offset or len arguments for char[] input.");
        }
        if (len == 0) {
            throw new NumberFormatException();
        }
        int end = offset + len;
        int i = offset;
        boolean negative = false;
        if (in[i] == '-') {
            negative = true;
            i++;
        } else if (in[i] == '+') {
            i++;
        }
        StringBuilder digits = new StringBuilder(len);
        boolean point = false;
        long fraction = 0;
        long exponent = 0;
        for (; i < end; i++) {
            char c = in[i];
            int d = c >= '0' && c <= '9' ? c - '0' : Character.isDigit(c) ? Character.digit(c, 10) : -1;
            if (d >= 0) {
                digits.append((char) ('0' + d));
                if (point) {
                    fraction++;
                }
            } else if (c == '.') {
                if (point) {
                    throw new NumberFormatException("Character array contains more than one decimal point.");
                }
                point = true;
            } else if (c == 'e' || c == 'E') {
                exponent = exponent(in, i + 1, end);
                break;
            } else {
                throw new NumberFormatException("Character " + c
                        + " is neither a decimal digit number, decimal point, nor \"e\" notation exponential mark.");
            }
        }
        if (digits.length() == 0) {
            throw new NumberFormatException("No digits found.");
        }
        long scale = fraction - exponent;
        if (scale != (int) scale) {
            throw new NumberFormatException("Scale out of range.");
        }
        BigInteger u = new BigInteger(digits.toString());
        return new BigDecimal(negative ? u.negate() : u, (int) scale);
    }

    private static long exponent(char[] in, int i, int end) {
        if (i >= end) {
            throw new NumberFormatException();
        }
        boolean negative = false;
        if (in[i] == '-' || in[i] == '+') {
            negative = in[i] == '-';
            i++;
        }
        if (i >= end) {
            throw new NumberFormatException();
        }
        while (i < end - 1 && in[i] == '0') {
            i++;
        }
        if (end - i > 10) {
            throw new NumberFormatException("Too many nonzero exponent digits.");
        }
        long value = 0;
        for (; i < end; i++) {
            char c = in[i];
            int d = c >= '0' && c <= '9' ? c - '0' : Character.isDigit(c) ? Character.digit(c, 10) : -1;
            if (d < 0) {
                throw new NumberFormatException("Not a digit.");
            }
            value = value * 10 + d;
        }
        if (negative) {
            value = -value;
        }
        if (value != (int) value) {
            throw new NumberFormatException("Exponent overflow.");
        }
        return value;
    }
}
