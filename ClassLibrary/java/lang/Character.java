package java.lang;

/** A UTF-16 code unit as an object, and the classification of code units by the VM. */
public final class Character implements java.io.Serializable, Comparable<Character> {
    /** The primitive class char, which char.class names in compiled code. */
    @SuppressWarnings("unchecked")
    public static final Class<Character> TYPE = (Class<Character>) Class.getPrimitiveClass("char");

    public static final char MIN_VALUE = '\u0000';
    public static final char MAX_VALUE = '\uffff';
    public static final int MIN_RADIX = 2;
    public static final int MAX_RADIX = 36;
    public static final int SIZE = 16;

    public static final char MIN_HIGH_SURROGATE = '\uD800';
    public static final char MAX_HIGH_SURROGATE = '\uDBFF';
    public static final char MIN_LOW_SURROGATE = '\uDC00';
    public static final char MAX_LOW_SURROGATE = '\uDFFF';
    public static final char MIN_SURROGATE = MIN_HIGH_SURROGATE;
    public static final char MAX_SURROGATE = MAX_LOW_SURROGATE;
    public static final int MIN_SUPPLEMENTARY_CODE_POINT = 0x10000;
    public static final int MIN_CODE_POINT = 0;
    public static final int MAX_CODE_POINT = 0x10ffff;

    public static final byte UNASSIGNED = 0;
    public static final byte UPPERCASE_LETTER = 1;
    public static final byte LOWERCASE_LETTER = 2;
    public static final byte TITLECASE_LETTER = 3;
    public static final byte MODIFIER_LETTER = 4;
    public static final byte OTHER_LETTER = 5;
    public static final byte NON_SPACING_MARK = 6;
    public static final byte ENCLOSING_MARK = 7;
    public static final byte COMBINING_SPACING_MARK = 8;
    public static final byte DECIMAL_DIGIT_NUMBER = 9;
    public static final byte LETTER_NUMBER = 10;
    public static final byte OTHER_NUMBER = 11;
    public static final byte SPACE_SEPARATOR = 12;
    public static final byte LINE_SEPARATOR = 13;
    public static final byte PARAGRAPH_SEPARATOR = 14;
    public static final byte CONTROL = 15;
    public static final byte FORMAT = 16;
    public static final byte PRIVATE_USE = 18;
    public static final byte SURROGATE = 19;
    public static final byte DASH_PUNCTUATION = 20;
    public static final byte START_PUNCTUATION = 21;
    public static final byte END_PUNCTUATION = 22;
    public static final byte CONNECTOR_PUNCTUATION = 23;
    public static final byte OTHER_PUNCTUATION = 24;
    public static final byte MATH_SYMBOL = 25;
    public static final byte CURRENCY_SYMBOL = 26;
    public static final byte MODIFIER_SYMBOL = 27;
    public static final byte OTHER_SYMBOL = 28;
    public static final byte INITIAL_QUOTE_PUNCTUATION = 29;
    public static final byte FINAL_QUOTE_PUNCTUATION = 30;

    public static final byte DIRECTIONALITY_UNDEFINED = -1;

    private final char value;

    public Character(char value) {
        this.value = value;
    }

    /** The boxes of the ASCII range, made once: valueOf returns the same object for them. */
    private static final Character[] CACHE = new Character[128];

    static {
        for (int i = 0; i < CACHE.length; i++) {
            CACHE[i] = new Character((char) i);
        }
    }

    public static Character valueOf(char c) {
        return c < CACHE.length ? CACHE[c] : new Character(c);
    }

    public static boolean isHighSurrogate(char c) {
        return c >= MIN_HIGH_SURROGATE && c <= MAX_HIGH_SURROGATE;
    }

    public static boolean isLowSurrogate(char c) {
        return c >= MIN_LOW_SURROGATE && c <= MAX_LOW_SURROGATE;
    }

    public static boolean isSurrogatePair(char high, char low) {
        return isHighSurrogate(high) && isLowSurrogate(low);
    }

    public static boolean isValidCodePoint(int codePoint) {
        return codePoint >= MIN_CODE_POINT && codePoint <= MAX_CODE_POINT;
    }

    public static boolean isSupplementaryCodePoint(int codePoint) {
        return codePoint >= MIN_SUPPLEMENTARY_CODE_POINT && codePoint <= MAX_CODE_POINT;
    }

    public static int charCount(int codePoint) {
        return codePoint >= MIN_SUPPLEMENTARY_CODE_POINT ? 2 : 1;
    }

    public static int toCodePoint(char high, char low) {
        return ((high - MIN_HIGH_SURROGATE) << 10) + (low - MIN_LOW_SURROGATE) + MIN_SUPPLEMENTARY_CODE_POINT;
    }

    public static char[] toChars(int codePoint) {
        if (!isValidCodePoint(codePoint)) {
            throw new IllegalArgumentException();
        }
        if (codePoint < MIN_SUPPLEMENTARY_CODE_POINT) {
            return new char[] {(char) codePoint};
        }
        int offset = codePoint - MIN_SUPPLEMENTARY_CODE_POINT;
        return new char[] {(char) (MIN_HIGH_SURROGATE + (offset >>> 10)), (char) (MIN_LOW_SURROGATE + (offset & 0x3ff))};
    }

    /** The code point at index of text, a surrogate pair read as one. */
    static int codePointAt(CharSequence text, int index, int limit) {
        char high = text.charAt(index);
        if (isHighSurrogate(high) && index + 1 < limit) {
            char low = text.charAt(index + 1);
            if (isLowSurrogate(low)) {
                return toCodePoint(high, low);
            }
        }
        return high;
    }

    public static int codePointAt(CharSequence text, int index) {
        return codePointAt(text, index, text.length());
    }

    public static int codePointAt(char[] chars, int index) {
        return codePointAt(new String(chars), index);
    }

    public static int codePointBefore(CharSequence text, int index) {
        char low = text.charAt(index - 1);
        if (isLowSurrogate(low) && index - 2 >= 0) {
            char high = text.charAt(index - 2);
            if (isHighSurrogate(high)) {
                return toCodePoint(high, low);
            }
        }
        return low;
    }

    public static int codePointCount(CharSequence text, int begin, int end) {
        if (begin < 0 || end > text.length() || begin > end) {
            throw new IndexOutOfBoundsException();
        }
        int n = end - begin;
        for (int i = begin; i < end - 1; i++) {
            if (isHighSurrogate(text.charAt(i)) && isLowSurrogate(text.charAt(i + 1))) {
                n--;
                i++;
            }
        }
        return n;
    }

    public static char reverseBytes(char c) {
        return (char) ((c << 8) | (c >>> 8));
    }

    public char charValue() {
        return value;
    }

    public boolean equals(Object o) {
        return o instanceof Character && ((Character) o).value == value;
    }

    public int hashCode() {
        return value;
    }

    public int compareTo(Character other) {
        return value - other.value;
    }

    public String toString() {
        return String.valueOf(value);
    }

    public static String toString(char c) {
        return String.valueOf(c);
    }

    public static native boolean isDigit(char c);

    public static native boolean isLetter(char c);

    public static native boolean isLetterOrDigit(char c);

    public static native boolean isLowerCase(char c);

    public static native boolean isUpperCase(char c);

    public static native boolean isTitleCase(char c);

    public static native boolean isJavaIdentifierStart(char c);

    public static native boolean isJavaIdentifierPart(char c);

    public static native boolean isUnicodeIdentifierStart(char c);

    public static native boolean isUnicodeIdentifierPart(char c);

    public static native boolean isIdentifierIgnorable(char c);

    public static native boolean isSpaceChar(char c);

    public static native boolean isDefined(char c);

    public static native boolean isISOControl(char c);

    public static native boolean isWhitespace(char c);

    public static native int getType(char c);

    public static native char toUpperCase(char c);

    public static native char toLowerCase(char c);

    public static native char toTitleCase(char c);

    public static native int digit(char c, int radix);

    public static native char forDigit(int digit, int radix);

    public static native int getNumericValue(char c);

    public static native boolean isMirrored(char c);

    public static native byte getDirectionality(char c);

    /** @deprecated replaced by isJavaIdentifierStart */
    public static boolean isJavaLetter(char c) {
        return isJavaIdentifierStart(c);
    }

    /** @deprecated replaced by isJavaIdentifierPart */
    public static boolean isJavaLetterOrDigit(char c) {
        return isJavaIdentifierPart(c);
    }

    /** @deprecated replaced by isWhitespace */
    public static boolean isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
    }
}
