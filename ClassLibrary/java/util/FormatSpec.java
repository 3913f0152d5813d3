package java.util;

/**
 * One format specifier of a Formatter's format string,
 * %[argument_index$][flags][width][.precision][t]conversion, parsed and checked.
 *
 * The text is first matched as a whole: an index is digits followed by '$', flags are
 * any of "-#+ 0,(<", width and precision are digits, and the conversion is an ASCII
 * letter or '%', optionally after 't' or 'T'. Text that does not match is reported as an
 * unknown conversion named by the character after the '%'. A matched specifier is then
 * checked in a fixed order (duplicate flags, width and precision that do not fit an int,
 * the conversion, then the rules of its category), so that a specifier with several
 * faults always reports the same one. Checks that depend on the argument's type come
 * later, when it is printed.
 */
final class FormatSpec {
    // Flag bits, in the order their text lists them. UPPER ('^') is not a flag one can
    // write: an upper-case conversion sets it.
    static final int LEFT = 1;
    static final int UPPER = 2;
    static final int ALTERNATE = 4;
    static final int PLUS = 8;
    static final int SPACE = 16;
    static final int ZERO = 32;
    static final int GROUP = 64;
    static final int PARENS = 128;
    static final int PREVIOUS = 256;
    private static final String FLAG_TEXT = "-^#+ 0,(<";

    // Conversion categories.
    static final int GENERAL = 0;
    static final int CHARACTER = 1;
    static final int INTEGRAL = 2;
    static final int FLOAT = 3;
    static final int DATE = 4;
    static final int PERCENT = 5;
    static final int LINE = 6;

    // What index holds besides an argument number counted from 1.
    static final int ORDINARY = 0;
    static final int RELATIVE = -1;

    int index;
    int flags;
    int width = -1;
    int precision = -1;
    // The conversion in lower case; for a date the letter after 't'.
    char conversion;
    int category;
    // Where the specifier starts (its '%') and ends in the format string.
    int start;
    int end;

    private FormatSpec() {
    }

    /** The specifier that starts with the '%' at text[at]. */
    static FormatSpec parse(String text, int at) {
        int n = text.length();
        int i = at + 1;
        int digitsEnd = skipDigits(text, i);
        int indexStart = -1;
        int indexEnd = -1;
        if (digitsEnd > i && digitsEnd < n && text.charAt(digitsEnd) == '$') {
            indexStart = i;
            indexEnd = digitsEnd;
            i = digitsEnd + 1;
        }
        int flagsStart = i;
        while (i < n && "-#+ 0,(<".indexOf(text.charAt(i)) >= 0) {
            i++;
        }
        int flagsEnd = i;
        int widthStart = i;
        i = skipDigits(text, i);
        int widthEnd = i;
        int precisionStart = -1;
        int precisionEnd = -1;
        if (i < n && text.charAt(i) == '.') {
            precisionStart = i + 1;
            precisionEnd = skipDigits(text, precisionStart);
            if (precisionEnd == precisionStart) {
                throw unmatched(text, at);
            }
            i = precisionEnd;
        }
        if (i >= n || !isConversionLetter(text.charAt(i))) {
            throw unmatched(text, at);
        }
        boolean date = false;
        char c = text.charAt(i);
        if ((c == 't' || c == 'T') && i + 1 < n && isConversionLetter(text.charAt(i + 1))) {
            date = true;
            i++;
        }
        FormatSpec spec = new FormatSpec();
        spec.start = at;
        spec.end = i + 1;
        if (indexStart >= 0) {
            int number = parseNumber(text, indexStart, indexEnd);
            if (number < 0) {
                // No argument array can be that long.
                throw new MissingFormatArgumentException(text.substring(at, spec.end));
            }
            // Index 0 names no argument; it counts as an ordinary index.
            spec.index = number;
        }
        for (int k = flagsStart; k < flagsEnd; k++) {
            char f = text.charAt(k);
            int bit = 1 << FLAG_TEXT.indexOf(f);
            if ((spec.flags & bit) != 0) {
                throw new DuplicateFormatFlagsException(String.valueOf(f));
            }
            spec.flags |= bit;
        }
        if ((spec.flags & PREVIOUS) != 0) {
            spec.index = RELATIVE;
        }
        if (widthEnd > widthStart) {
            spec.width = parseNumber(text, widthStart, widthEnd);
            if (spec.width < 0) {
                throw new IllegalFormatWidthException(Integer.MIN_VALUE);
            }
        }
        if (precisionStart >= 0) {
            spec.precision = parseNumber(text, precisionStart, precisionEnd);
            if (spec.precision < 0) {
                throw new IllegalFormatPrecisionException(Integer.MIN_VALUE);
            }
        }
        if (date) {
            if (c == 'T') {
                spec.flags |= UPPER;
            }
            spec.conversion = text.charAt(i);
            spec.category = DATE;
        } else {
            spec.setConversion(c);
            if (spec.category == PERCENT || spec.category == LINE) {
                // These take no argument; an index given to them is dropped.
                spec.index = ORDINARY;
            }
        }
        spec.check();
        return spec;
    }

    private static boolean isConversionLetter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '%';
    }

    private static int skipDigits(String text, int i) {
        while (i < text.length() && text.charAt(i) >= '0' && text.charAt(i) <= '9') {
            i++;
        }
        return i;
    }

    /** The decimal number text[start, end), or -1 when it does not fit an int. */
    private static int parseNumber(String text, int start, int end) {
        long value = 0;
        for (int k = start; k < end; k++) {
            value = value * 10 + (text.charAt(k) - '0');
            if (value > Integer.MAX_VALUE) {
                return -1;
            }
        }
        return (int) value;
    }

    private static UnknownFormatConversionException unmatched(String text, int at) {
        return new UnknownFormatConversionException(at + 1 < text.length() ? String.valueOf(text.charAt(at + 1)) : "%");
    }

    private void setConversion(char c) {
        switch (c) {
        case 'B': case 'H': case 'S': case 'C': case 'X': case 'E': case 'G': case 'A':
            flags |= UPPER;
            c = (char) (c + ('a' - 'A'));
            break;
        default:
            break;
        }
        switch (c) {
        case 'b': case 'h': case 's':
            category = GENERAL;
            break;
        case 'c':
            category = CHARACTER;
            break;
        case 'd': case 'o': case 'x':
            category = INTEGRAL;
            break;
        case 'e': case 'f': case 'g': case 'a':
            category = FLOAT;
            break;
        case '%':
            category = PERCENT;
            break;
        case 'n':
            category = LINE;
            break;
        default:
            throw new UnknownFormatConversionException(String.valueOf(c));
        }
        conversion = c;
    }

    private void check() {
        switch (category) {
        case GENERAL:
            if (conversion != 's') {
                refuse(ALTERNATE);
            }
            requireWidthForLeft();
            refuse(PLUS | SPACE | ZERO | GROUP | PARENS);
            break;
        case CHARACTER:
            refusePrecision();
            refuse(ALTERNATE | PLUS | SPACE | ZERO | GROUP | PARENS);
            requireWidthForLeft();
            break;
        case INTEGRAL:
            checkNumeric();
            refusePrecision();
            refuse(conversion == 'd' ? ALTERNATE : GROUP);
            break;
        case FLOAT:
            checkNumeric();
            if (conversion == 'e') {
                refuse(GROUP);
            } else if (conversion == 'g') {
                refuse(ALTERNATE);
            } else if (conversion == 'a') {
                refuse(PARENS);
                refuse(GROUP);
            }
            break;
        case DATE:
            refusePrecision();
            if (!FormatDates.isConversion(conversion)) {
                throw new UnknownFormatConversionException("t" + conversion);
            }
            refuse(ALTERNATE | PLUS | SPACE | ZERO | GROUP | PARENS);
            requireWidthForLeft();
            break;
        case PERCENT:
            refusePrecision();
            if ((flags & ~LEFT) != 0) {
                throw new IllegalFormatFlagsException(flagText(flags));
            }
            requireWidthForLeft();
            break;
        default:
            refusePrecision();
            if (width != -1) {
                throw new IllegalFormatWidthException(width);
            }
            if (flags != 0) {
                throw new IllegalFormatFlagsException(flagText(flags));
            }
            break;
        }
    }

    private void checkNumeric() {
        if ((flags & (LEFT | ZERO)) != 0 && width == -1) {
            throw new MissingFormatWidthException(toString());
        }
        if ((flags & (PLUS | SPACE)) == (PLUS | SPACE) || (flags & (LEFT | ZERO)) == (LEFT | ZERO)) {
            throw new IllegalFormatFlagsException(flagText(flags));
        }
    }

    private void requireWidthForLeft() {
        if ((flags & LEFT) != 0 && width == -1) {
            throw new MissingFormatWidthException(toString());
        }
    }

    private void refusePrecision() {
        if (precision != -1) {
            throw new IllegalFormatPrecisionException(precision);
        }
    }

    /** Throws for the first of the given flags (in text order) that is set. */
    void refuse(int mask) {
        int bad = flags & mask;
        if (bad != 0) {
            throw new FormatFlagsConversionMismatchException(flagText(bad & -bad), conversion);
        }
    }

    boolean has(int flag) {
        return (flags & flag) != 0;
    }

    static String flagText(int flags) {
        StringBuilder text = new StringBuilder();
        for (int k = 0; k < FLAG_TEXT.length(); k++) {
            if ((flags & (1 << k)) != 0) {
                text.append(FLAG_TEXT.charAt(k));
            }
        }
        return text.toString();
    }

    /** The specifier written back in a standard order, as exception messages show it. */
    public String toString() {
        StringBuilder text = new StringBuilder("%");
        text.append(flagText(flags & ~UPPER));
        if (index > 0) {
            text.append(index).append('$');
        }
        if (width != -1) {
            text.append(width);
        }
        if (precision != -1) {
            text.append('.').append(precision);
        }
        boolean upper = has(UPPER);
        if (category == DATE) {
            // An upper-case date conversion shows its suffix in upper case too: "%TK" for "%Tk".
            text.append(upper ? 'T' : 't').append(upper ? Character.toUpperCase(conversion) : conversion);
        } else {
            text.append(upper ? Character.toUpperCase(conversion) : conversion);
        }
        return text.toString();
    }
}
