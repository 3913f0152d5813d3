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

    public static Character valueOf(char c) {
        return new Character(c);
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
