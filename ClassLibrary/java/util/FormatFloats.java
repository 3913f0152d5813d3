package java.util;

import java.math.BigDecimal;

/**
 * The floating-point conversions %e, %f, %g and %a of Float and Double arguments (a Float
 * is widened to double first), and %e, %f and %g of BigDecimal arguments, which round
 * the exact decimal digits of the value half up the same way; %a refuses a BigDecimal.
 *
 * %e, %f and %g start from the decimal digits Double.toString gives, the shortest that
 * name the value, and round them half up at the precision, with zeros beyond them: so
 * "%.2f" of 1.005 is 1.01 and "%.20f" of 0.1 is 0.10000000000000000000. %g rounds to the
 * precision's count of significant digits, then prints in %f form when the rounded value
 * is at least 10^-4 and below 10^precision, else in %e form. %a prints the binary
 * significand in hexadecimal as Double.toHexString does; a precision below 13 rounds it
 * half to even and shows a subnormal value normalised.
 */
final class FormatFloats {
    // The digits d1 d2 ... of the value 0.d1d2... * 10^exponent, d1 not 0; none for zero.
    private char[] digits;
    private int count;
    private int exponent;
    // The power of ten %e shows for zero: 0 for a double, minus the scale for a BigDecimal
    // (so 0.000 prints as 0.000000e-03 and, by %g, in that form too, as Java programs see).
    private long zeroPower;

    private FormatFloats() {
    }

    /** The text of a Float or Double argument, before justification and upper case. */
    static String floating(FormatSpec spec, Object arg) {
        if (arg instanceof BigDecimal && spec.conversion != 'a') {
            BigDecimal big = (BigDecimal) arg;
            FormatFloats number = new FormatFloats();
            number.setDigits(big);
            return number.format(spec, big.signum() < 0);
        }
        double value;
        if (arg instanceof Double) {
            value = ((Double) arg).doubleValue();
        } else if (arg instanceof Float) {
            value = ((Float) arg).floatValue();
        } else {
            throw new IllegalFormatConversionException(spec.conversion, arg.getClass());
        }
        if (value != value) {
            return "NaN";
        }
        boolean negative = Double.doubleToRawLongBits(value) < 0;
        double magnitude = Math.abs(value);
        if (magnitude == Double.POSITIVE_INFINITY) {
            if (negative) {
                return spec.has(FormatSpec.PARENS) ? "(Infinity)" : "-Infinity";
            }
            return spec.has(FormatSpec.PLUS) ? "+Infinity" : spec.has(FormatSpec.SPACE) ? " Infinity" : "Infinity";
        }
        if (spec.conversion == 'a') {
            return hexadecimal(spec, negative, magnitude);
        }
        FormatFloats number = new FormatFloats();
        number.setDigits(magnitude);
        return number.format(spec, negative);
    }

    /** %e, %f or %g of the digits read, with the sign, flags and width applied. */
    private String format(FormatSpec spec, boolean negative) {
        FormatFloats number = this;
        int precision = spec.precision;
        StringBuilder body = new StringBuilder(24);
        int whole;
        if (spec.conversion == 'e') {
            precision = precision == -1 ? 6 : precision;
            number.round(precision + 1L);
            whole = number.appendScientific(body, precision, spec.has(FormatSpec.ALTERNATE));
        } else if (spec.conversion == 'f') {
            precision = precision == -1 ? 6 : precision;
            number.round(number.exponent + (long) precision);
            whole = number.appendFixed(body, precision, spec.has(FormatSpec.ALTERNATE));
        } else {
            precision = precision == -1 ? 6 : precision == 0 ? 1 : precision;
            number.round(precision);
            int power = number.count == 0 ? 0 : number.exponent - 1;
            boolean fixed = number.count == 0 ? number.zeroPower == 0 : power >= -4 && power < precision;
            if (fixed) {
                whole = number.appendFixed(body, precision - 1 - power, false);
            } else {
                whole = number.appendScientific(body, precision - 1, false);
            }
        }
        String text = body.toString();
        if (spec.has(FormatSpec.GROUP)) {
            text = FormatNumbers.group(text, whole);
        }
        return FormatNumbers.signed(spec, negative, "", text);
    }

    /** Reads the exact digits and exponent of the magnitude of a BigDecimal. */
    private void setDigits(BigDecimal value) {
        String text = value.unscaledValue().abs().toString();
        digits = text.toCharArray();
        count = digits.length;
        while (count > 0 && digits[count - 1] == '0') {
            count--;
        }
        if (count == 0) {
            zeroPower = -(long) value.scale();
            return;
        }
        long power = (long) text.length() - value.scale();
        // Beyond these the text would not fit in memory anyway.
        exponent = (int) Math.max(Math.min(power, Integer.MAX_VALUE / 2), Integer.MIN_VALUE / 2);
    }

    /** Reads the digits and exponent of a finite value >= 0 from Double.toString. */
    private void setDigits(double magnitude) {
        digits = new char[20];
        if (magnitude == 0) {
            return;
        }
        String text = Double.toString(magnitude);
        int e = text.indexOf('E');
        int end = e < 0 ? text.length() : e;
        int point = text.indexOf('.');
        int whole = point < 0 || point > end ? end : point;
        int leadingZeros = 0;
        for (int i = 0; i < end; i++) {
            char c = text.charAt(i);
            if (c == '.') {
                continue;
            }
            if (count == 0 && c == '0') {
                leadingZeros++;
            } else {
                digits[count++] = c;
            }
        }
        while (count > 0 && digits[count - 1] == '0') {
            count--;
        }
        exponent = whole - leadingZeros + (e < 0 ? 0 : Integer.parseInt(text.substring(e + 1)));
    }

    /** Keeps the first keep digits, rounding half up at the first one dropped. */
    private void round(long keep) {
        if (keep >= count) {
            return;
        }
        if (keep < 0 || (keep == 0 && digits[0] < '5')) {
            count = 0;
            return;
        }
        int kept = (int) keep;
        boolean up = digits[kept] >= '5';
        count = kept;
        if (!up) {
            return;
        }
        int i = kept - 1;
        while (i >= 0 && digits[i] == '9') {
            i--;
        }
        if (i < 0) {
            // All nines (or nothing kept): the value became the next power of ten.
            digits[0] = '1';
            count = 1;
            exponent++;
        } else {
            digits[i]++;
            count = i + 1;
        }
    }

    private char digitAt(int position) {
        return position >= 0 && position < count ? digits[position] : '0';
    }

    /** Whole part, then fraction digits of the rounded value; the length of the whole part. */
    private int appendFixed(StringBuilder out, int fraction, boolean point) {
        int whole = 1;
        if (exponent <= 0 || count == 0) {
            out.append('0');
        } else {
            whole = exponent;
            for (int i = 0; i < exponent; i++) {
                out.append(digitAt(i));
            }
        }
        if (fraction > 0 || point) {
            out.append('.');
        }
        int base = count == 0 ? 0 : exponent;
        for (int j = 0; j < fraction; j++) {
            out.append(digitAt(base + j));
        }
        return whole;
    }

    /** d.ddd e+XX of the rounded value; the length of the whole part (1). */
    private int appendScientific(StringBuilder out, int fraction, boolean point) {
        out.append(count == 0 ? '0' : digits[0]);
        if (fraction > 0 || point) {
            out.append('.');
        }
        for (int j = 1; j <= fraction; j++) {
            out.append(digitAt(j));
        }
        long power = count == 0 ? zeroPower : exponent - 1;
        out.append(power < 0 ? "e-" : "e+");
        long size = power < 0 ? -power : power;
        if (size < 10) {
            out.append('0');
        }
        out.append(size);
        return 1;
    }

    /**
     * %a of a finite value: the sign, "0x", the significand with its trailing zeros left
     * out, zeros up to the width ('0' flag), and then the zeros that the precision asks
     * for, which the width does not count (Java programs see it so).
     */
    private static String hexadecimal(FormatSpec spec, boolean negative, double magnitude) {
        String sign = negative ? "-" : spec.has(FormatSpec.PLUS) ? "+" : spec.has(FormatSpec.SPACE) ? " " : "";
        int precision = spec.precision == 0 ? 1 : spec.precision;
        String body = significand(magnitude, precision);
        String text = FormatNumbers.layout(spec, sign, "0x", body, "");
        int p = text.lastIndexOf('p');
        int shown = body.indexOf('p') - 2;
        if (precision <= shown) {
            return text;
        }
        StringBuilder out = new StringBuilder(text.length() + precision - shown);
        out.append(text, 0, p);
        for (int i = shown; i < precision; i++) {
            out.append('0');
        }
        return out.append(text, p, text.length()).toString();
    }

    /**
     * The hexadecimal significand (trailing zeros left out, one digit kept) and binary
     * exponent of a finite value >= 0: all 13 stored digits without a precision or with
     * one of 13 or more, where subnormal values keep their 0. form; else rounded to the
     * precision, half to even, from the value normalised.
     */
    private static String significand(double magnitude, int precision) {
        long bits = Double.doubleToRawLongBits(magnitude);
        int biased = (int) (bits >>> 52);
        long fraction = bits & 0xFFFFFFFFFFFFFL;
        int power;
        String digits;
        boolean normal = true;
        if (magnitude == 0) {
            normal = false;
            power = 0;
            digits = "0";
        } else if (precision == -1 || precision >= 13) {
            normal = biased != 0;
            power = normal ? biased - 1023 : -1022;
            digits = hexDigits(fraction, 13);
        } else {
            if (biased == 0) {
                // Subnormal: shift the leading one up to bit 52.
                int shift = Long.numberOfLeadingZeros(fraction) - 11;
                fraction = (fraction << shift) & 0xFFFFFFFFFFFFFL;
                power = -1022 - shift;
            } else {
                power = biased - 1023;
            }
            int dropped = 52 - 4 * precision;
            long kept = fraction >>> dropped;
            long rest = fraction & ((1L << dropped) - 1);
            long half = 1L << (dropped - 1);
            if (rest > half || (rest == half && (kept & 1) != 0)) {
                kept++;
                if (kept >>> (4 * precision) != 0) {
                    kept = 0;
                    power++;
                }
            }
            digits = hexDigits(kept, precision);
        }
        int shown = digits.length();
        while (shown > 1 && digits.charAt(shown - 1) == '0') {
            shown--;
        }
        StringBuilder out = new StringBuilder(24);
        out.append(normal ? "1." : "0.").append(digits, 0, shown);
        return out.append('p').append(power).toString();
    }

    /** value as exactly count hexadecimal digits. */
    private static String hexDigits(long value, int count) {
        char[] out = new char[count];
        for (int i = count - 1; i >= 0; i--) {
            out[i] = Character.forDigit((int) (value & 15), 16);
            value >>>= 4;
        }
        return new String(out);
    }
}
