package java.util;

import java.math.BigInteger;

/**
 * The integral conversions %d, %o and %x, and the layout every numeric conversion shares:
 * a sign or parentheses, a radix prefix, zeros up to the width ('0' flag), the digits
 * (in groups of three with the ',' flag; the zeros of the '0' flag are never grouped),
 * and the closing parenthesis.
 *
 * The symbols are those of the root and English locales (digits '0' to '9', ',' between
 * groups of three, '.' before the fraction) whatever locale is asked for.
 */
final class FormatNumbers {
    private FormatNumbers() {
    }

    /** The text of a Byte, Short, Integer, Long or BigInteger, before justification. */
    static String integral(FormatSpec spec, Object arg) {
        long value;
        int bits;
        if (arg instanceof Integer) {
            value = ((Integer) arg).intValue();
            bits = 32;
        } else if (arg instanceof Long) {
            value = ((Long) arg).longValue();
            bits = 64;
        } else if (arg instanceof Byte) {
            value = ((Byte) arg).byteValue();
            bits = 8;
        } else if (arg instanceof Short) {
            value = ((Short) arg).shortValue();
            bits = 16;
        } else if (arg instanceof BigInteger) {
            // Tested last, so that formatting the other types does not load BigInteger.
            return big(spec, (BigInteger) arg);
        } else {
            throw new IllegalFormatConversionException(spec.conversion, arg.getClass());
        }
        if (spec.conversion == 'd') {
            String text = Long.toString(value);
            return signed(spec, value < 0, "", grouped(spec, value < 0 ? text.substring(1) : text));
        }
        // Octal and hexadecimal show a negative value of a fixed-size type as the
        // unsigned value of its bits, so a sign makes no sense for them.
        spec.refuse(FormatSpec.PARENS);
        spec.refuse(FormatSpec.SPACE | FormatSpec.PLUS);
        if (bits < 64) {
            value &= (1L << bits) - 1;
        }
        String digits = spec.conversion == 'o' ? Long.toOctalString(value) : Long.toHexString(value);
        return layout(spec, "", radixPrefix(spec), digits, "");
    }

    private static String big(FormatSpec spec, BigInteger value) {
        boolean negative = value.signum() < 0;
        byte[] magnitude = value.abs().toByteArray();
        String digits;
        if (spec.conversion == 'd') {
            digits = grouped(spec, decimal(magnitude));
        } else {
            digits = spec.conversion == 'o' ? powerOfTwoDigits(magnitude, 3) : powerOfTwoDigits(magnitude, 4);
        }
        return signed(spec, negative, radixPrefix(spec), digits);
    }

    private static String radixPrefix(FormatSpec spec) {
        if (!spec.has(FormatSpec.ALTERNATE)) {
            return "";
        }
        return spec.conversion == 'o' ? "0" : "0x";
    }

    private static String grouped(FormatSpec spec, String digits) {
        return spec.has(FormatSpec.GROUP) ? group(digits, digits.length()) : digits;
    }

    /**
     * A number from its sign and the text of its magnitude: '-' or parentheses when
     * negative, else '+' or ' ' as the flags ask.
     */
    static String signed(FormatSpec spec, boolean negative, String prefix, String body) {
        boolean parens = negative && spec.has(FormatSpec.PARENS);
        String lead;
        if (negative) {
            lead = parens ? "(" : "-";
        } else if (spec.has(FormatSpec.PLUS)) {
            lead = "+";
        } else if (spec.has(FormatSpec.SPACE)) {
            lead = " ";
        } else {
            lead = "";
        }
        return layout(spec, lead, prefix, body, parens ? ")" : "");
    }

    /** lead + prefix + zeros up to the width (with the '0' flag) + body + trail. */
    static String layout(FormatSpec spec, String lead, String prefix, String body, String trail) {
        int length = lead.length() + prefix.length() + body.length() + trail.length();
        int zeros = spec.has(FormatSpec.ZERO) ? spec.width - length : 0;
        StringBuilder out = new StringBuilder(length + (zeros > 0 ? zeros : 0));
        out.append(lead).append(prefix);
        for (int i = 0; i < zeros; i++) {
            out.append('0');
        }
        return out.append(body).append(trail).toString();
    }

    /** digits with ',' between groups of three in its first wholeDigits characters. */
    static String group(String digits, int wholeDigits) {
        if (wholeDigits <= 3) {
            return digits;
        }
        StringBuilder out = new StringBuilder(digits.length() + wholeDigits / 3);
        for (int i = 0; i < wholeDigits; i++) {
            if (i > 0 && (wholeDigits - i) % 3 == 0) {
                out.append(',');
            }
            out.append(digits.charAt(i));
        }
        return out.append(digits, wholeDigits, digits.length()).toString();
    }

    /** Octal (3 bits a digit) or hexadecimal (4) digits of a big-endian magnitude. */
    private static String powerOfTwoDigits(byte[] magnitude, int bitsPerDigit) {
        int totalBits = magnitude.length * 8;
        int count = (totalBits + bitsPerDigit - 1) / bitsPerDigit;
        char[] out = new char[Math.max(count, 1)];
        int mask = (1 << bitsPerDigit) - 1;
        for (int d = 0; d < count; d++) {
            // Digit d (from the least significant end) covers bits d * bitsPerDigit upwards.
            int bit = d * bitsPerDigit;
            int v = bitsAt(magnitude, bit) & mask;
            out[count - 1 - d] = Character.forDigit(v, 16);
        }
        int start = 0;
        while (start < count - 1 && out[start] == '0') {
            start++;
        }
        return count == 0 ? "0" : new String(out, start, count - start);
    }

    // The 16 bits of the magnitude from bit position bit (0 = least significant) upwards.
    private static int bitsAt(byte[] magnitude, int bit) {
        int value = 0;
        int byteIndex = magnitude.length - 1 - (bit >> 3);
        for (int k = 0; k < 3 && byteIndex - k >= 0; k++) {
            value |= (magnitude[byteIndex - k] & 0xff) << (8 * k);
        }
        return value >>> (bit & 7);
    }

    /** Decimal digits of a big-endian magnitude: repeated division by 10^9. */
    private static String decimal(byte[] magnitude) {
        int words = (magnitude.length + 3) / 4;
        int[] word = new int[words];
        for (int i = 0; i < magnitude.length; i++) {
            int fromEnd = magnitude.length - 1 - i;
            word[words - 1 - fromEnd / 4] |= (magnitude[i] & 0xff) << (8 * (fromEnd % 4));
        }
        StringBuilder chunks = new StringBuilder();
        int top = 0;
        while (top < words && word[top] == 0) {
            top++;
        }
        if (top == words) {
            return "0";
        }
        String[] parts = new String[words * 10 / 9 + 2];
        int count = 0;
        while (top < words) {
            long remainder = 0;
            for (int i = top; i < words; i++) {
                long current = (remainder << 32) | (word[i] & 0xFFFFFFFFL);
                word[i] = (int) (current / 1000000000L);
                remainder = current % 1000000000L;
            }
            parts[count++] = Long.toString(remainder);
            while (top < words && word[top] == 0) {
                top++;
            }
        }
        chunks.append(parts[count - 1]);
        for (int i = count - 2; i >= 0; i--) {
            for (int pad = parts[i].length(); pad < 9; pad++) {
                chunks.append('0');
            }
            chunks.append(parts[i]);
        }
        return chunks.toString();
    }
}
