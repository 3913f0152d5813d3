package java.lang;

/** A UTF-16 code unit as an object, and the classification of code units by the VM. */
public final class Character implements java.io.Serializable, Comparable<Character> {
    private static final long serialVersionUID = 3786198910865385080L;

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
    public static final byte DIRECTIONALITY_LEFT_TO_RIGHT = 0;
    public static final byte DIRECTIONALITY_RIGHT_TO_LEFT = 1;
    public static final byte DIRECTIONALITY_RIGHT_TO_LEFT_ARABIC = 2;
    public static final byte DIRECTIONALITY_EUROPEAN_NUMBER = 3;
    public static final byte DIRECTIONALITY_EUROPEAN_NUMBER_SEPARATOR = 4;
    public static final byte DIRECTIONALITY_EUROPEAN_NUMBER_TERMINATOR = 5;
    public static final byte DIRECTIONALITY_ARABIC_NUMBER = 6;
    public static final byte DIRECTIONALITY_COMMON_NUMBER_SEPARATOR = 7;
    public static final byte DIRECTIONALITY_NONSPACING_MARK = 8;
    public static final byte DIRECTIONALITY_BOUNDARY_NEUTRAL = 9;
    public static final byte DIRECTIONALITY_PARAGRAPH_SEPARATOR = 10;
    public static final byte DIRECTIONALITY_SEGMENT_SEPARATOR = 11;
    public static final byte DIRECTIONALITY_WHITESPACE = 12;
    public static final byte DIRECTIONALITY_OTHER_NEUTRALS = 13;
    public static final byte DIRECTIONALITY_LEFT_TO_RIGHT_EMBEDDING = 14;
    public static final byte DIRECTIONALITY_LEFT_TO_RIGHT_OVERRIDE = 15;
    public static final byte DIRECTIONALITY_RIGHT_TO_LEFT_EMBEDDING = 16;
    public static final byte DIRECTIONALITY_RIGHT_TO_LEFT_OVERRIDE = 17;
    public static final byte DIRECTIONALITY_POP_DIRECTIONAL_FORMAT = 18;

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
        char[] chars = new char[charCount(codePoint)];
        toChars(codePoint, chars, 0);
        return chars;
    }

    /** Writes the code point's one or two UTF-16 units at index; their count. */
    public static int toChars(int codePoint, char[] dst, int index) {
        if (!isValidCodePoint(codePoint)) {
            throw new IllegalArgumentException();
        }
        if (codePoint < MIN_SUPPLEMENTARY_CODE_POINT) {
            dst[index] = (char) codePoint;
            return 1;
        }
        int offset = codePoint - MIN_SUPPLEMENTARY_CODE_POINT;
        if (index < 0 || index + 1 >= dst.length) {
            throw new ArrayIndexOutOfBoundsException(index + 1);
        }
        dst[index] = (char) (MIN_HIGH_SURROGATE + (offset >>> 10));
        dst[index + 1] = (char) (MIN_LOW_SURROGATE + (offset & 0x3ff));
        return 2;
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
        return codePointAt(chars, index, chars.length);
    }

    /** The code point at index, reading no unit at or after limit. */
    public static int codePointAt(char[] chars, int index, int limit) {
        if (index < 0 || index >= limit || limit > chars.length) {
            throw new IndexOutOfBoundsException();
        }
        char high = chars[index];
        if (isHighSurrogate(high) && index + 1 < limit && isLowSurrogate(chars[index + 1])) {
            return toCodePoint(high, chars[index + 1]);
        }
        return high;
    }

    public static int codePointBefore(CharSequence text, int index) {
        if (index < 1 || index > text.length()) {
            throw new IndexOutOfBoundsException();
        }
        char low = text.charAt(index - 1);
        if (isLowSurrogate(low) && index - 2 >= 0) {
            char high = text.charAt(index - 2);
            if (isHighSurrogate(high)) {
                return toCodePoint(high, low);
            }
        }
        return low;
    }

    public static int codePointBefore(char[] chars, int index) {
        return codePointBefore(chars, index, 0);
    }

    /** The code point before index, reading no unit before start. */
    public static int codePointBefore(char[] chars, int index, int start) {
        if (index <= start || start < 0 || start >= chars.length || index > chars.length) {
            throw new IndexOutOfBoundsException();
        }
        char low = chars[index - 1];
        if (isLowSurrogate(low) && index - 2 >= start && isHighSurrogate(chars[index - 2])) {
            return toCodePoint(chars[index - 2], low);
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

    public static int codePointCount(char[] chars, int offset, int count) {
        if (offset < 0 || count < 0 || offset > chars.length - count) {
            throw new IndexOutOfBoundsException();
        }
        int n = count;
        int end = offset + count;
        for (int i = offset; i < end - 1; i++) {
            if (isHighSurrogate(chars[i]) && isLowSurrogate(chars[i + 1])) {
                n--;
                i++;
            }
        }
        return n;
    }

    /** The index codePointOffset code points away from index; a pair counts as one. */
    public static int offsetByCodePoints(CharSequence text, int index, int codePointOffset) {
        int length = text.length();
        if (index < 0 || index > length) {
            throw new IndexOutOfBoundsException();
        }
        int at = index;
        for (int i = 0; i < codePointOffset; i++) {
            if (at >= length) {
                throw new IndexOutOfBoundsException();
            }
            at += at + 1 < length && isHighSurrogate(text.charAt(at)) && isLowSurrogate(text.charAt(at + 1)) ? 2 : 1;
        }
        for (int i = 0; i > codePointOffset; i--) {
            if (at <= 0) {
                throw new IndexOutOfBoundsException();
            }
            at -= at >= 2 && isLowSurrogate(text.charAt(at - 1)) && isHighSurrogate(text.charAt(at - 2)) ? 2 : 1;
        }
        return at;
    }

    /** The same within the subarray chars[start, start + count). */
    public static int offsetByCodePoints(char[] chars, int start, int count, int index, int codePointOffset) {
        int end = start + count;
        if (count > chars.length - start || start < 0 || count < 0 || index < start || index > end) {
            throw new IndexOutOfBoundsException();
        }
        int at = index;
        for (int i = 0; i < codePointOffset; i++) {
            if (at >= end) {
                throw new IndexOutOfBoundsException();
            }
            at += at + 1 < end && isHighSurrogate(chars[at]) && isLowSurrogate(chars[at + 1]) ? 2 : 1;
        }
        for (int i = 0; i > codePointOffset; i--) {
            if (at <= start) {
                throw new IndexOutOfBoundsException();
            }
            at -= at - 2 >= start && isLowSurrogate(chars[at - 1]) && isHighSurrogate(chars[at - 2]) ? 2 : 1;
        }
        return at;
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

    // ---- The classifications of code points. A code point of the 16-bit range asks the
    // natives; one above it the supplementary table; an invalid one is unassigned.

    private static boolean isBmp(int codePoint) {
        return codePoint >>> 16 == 0;
    }

    /** The supplementary table's run of the code point, or -1 for a code point outside U+10000..U+10FFFF. */
    private static int run(int codePoint) {
        return codePoint >= MIN_SUPPLEMENTARY_CODE_POINT && codePoint <= MAX_CODE_POINT
                ? CharacterSupplementary.run(codePoint) : -1;
    }

    public static int getType(int codePoint) {
        if (isBmp(codePoint)) {
            return getType((char) codePoint);
        }
        int r = run(codePoint);
        return r < 0 ? UNASSIGNED : CharacterSupplementary.TYPE[r];
    }

    public static boolean isDefined(int codePoint) {
        return getType(codePoint) != UNASSIGNED;
    }

    public static boolean isLetter(int codePoint) {
        if (isBmp(codePoint)) {
            return isLetter((char) codePoint);
        }
        int type = getType(codePoint);
        return type >= UPPERCASE_LETTER && type <= OTHER_LETTER;
    }

    public static boolean isDigit(int codePoint) {
        return isBmp(codePoint) ? isDigit((char) codePoint) : getType(codePoint) == DECIMAL_DIGIT_NUMBER;
    }

    public static boolean isLetterOrDigit(int codePoint) {
        return isLetter(codePoint) || isDigit(codePoint);
    }

    public static boolean isLowerCase(int codePoint) {
        return isBmp(codePoint) ? isLowerCase((char) codePoint) : getType(codePoint) == LOWERCASE_LETTER;
    }

    public static boolean isUpperCase(int codePoint) {
        return isBmp(codePoint) ? isUpperCase((char) codePoint) : getType(codePoint) == UPPERCASE_LETTER;
    }

    public static boolean isTitleCase(int codePoint) {
        return isBmp(codePoint) ? isTitleCase((char) codePoint) : getType(codePoint) == TITLECASE_LETTER;
    }

    public static boolean isSpaceChar(int codePoint) {
        if (isBmp(codePoint)) {
            return isSpaceChar((char) codePoint);
        }
        int type = getType(codePoint);
        return type == SPACE_SEPARATOR || type == LINE_SEPARATOR || type == PARAGRAPH_SEPARATOR;
    }

    /** No code point above the 16-bit range is white space. */
    public static boolean isWhitespace(int codePoint) {
        return isBmp(codePoint) && isWhitespace((char) codePoint);
    }

    public static boolean isISOControl(int codePoint) {
        return codePoint >= 0 && codePoint <= 0x1f || codePoint >= 0x7f && codePoint <= 0x9f;
    }

    public static boolean isIdentifierIgnorable(int codePoint) {
        return isBmp(codePoint) ? isIdentifierIgnorable((char) codePoint) : getType(codePoint) == FORMAT;
    }

    public static boolean isJavaIdentifierStart(int codePoint) {
        if (isBmp(codePoint)) {
            return isJavaIdentifierStart((char) codePoint);
        }
        int type = getType(codePoint);
        return isLetter(codePoint) || type == LETTER_NUMBER || type == CURRENCY_SYMBOL
                || type == CONNECTOR_PUNCTUATION;
    }

    public static boolean isJavaIdentifierPart(int codePoint) {
        if (isBmp(codePoint)) {
            return isJavaIdentifierPart((char) codePoint);
        }
        int type = getType(codePoint);
        return isJavaIdentifierStart(codePoint) || type == DECIMAL_DIGIT_NUMBER || type == COMBINING_SPACING_MARK
                || type == NON_SPACING_MARK || type == FORMAT;
    }

    public static boolean isUnicodeIdentifierStart(int codePoint) {
        if (isBmp(codePoint)) {
            return isUnicodeIdentifierStart((char) codePoint);
        }
        return isLetter(codePoint) || getType(codePoint) == LETTER_NUMBER;
    }

    public static boolean isUnicodeIdentifierPart(int codePoint) {
        if (isBmp(codePoint)) {
            return isUnicodeIdentifierPart((char) codePoint);
        }
        int type = getType(codePoint);
        return isUnicodeIdentifierStart(codePoint) || type == CONNECTOR_PUNCTUATION || type == DECIMAL_DIGIT_NUMBER
                || type == COMBINING_SPACING_MARK || type == NON_SPACING_MARK || type == FORMAT;
    }

    public static boolean isMirrored(int codePoint) {
        if (isBmp(codePoint)) {
            return isMirrored((char) codePoint);
        }
        int r = run(codePoint);
        return r >= 0 && CharacterSupplementary.MIRRORED[r];
    }

    public static byte getDirectionality(int codePoint) {
        if (isBmp(codePoint)) {
            return getDirectionality((char) codePoint);
        }
        int r = run(codePoint);
        return r < 0 ? DIRECTIONALITY_UNDEFINED : CharacterSupplementary.DIRECTION[r];
    }

    public static int toUpperCase(int codePoint) {
        if (isBmp(codePoint)) {
            return toUpperCase((char) codePoint);
        }
        int r = run(codePoint);
        return r < 0 ? codePoint : codePoint + CharacterSupplementary.UPPER[r];
    }

    public static int toLowerCase(int codePoint) {
        if (isBmp(codePoint)) {
            return toLowerCase((char) codePoint);
        }
        int r = run(codePoint);
        return r < 0 ? codePoint : codePoint + CharacterSupplementary.LOWER[r];
    }

    public static int toTitleCase(int codePoint) {
        if (isBmp(codePoint)) {
            return toTitleCase((char) codePoint);
        }
        int r = run(codePoint);
        return r < 0 ? codePoint : codePoint + CharacterSupplementary.TITLE[r];
    }

    /** The numeric value of a supplementary code point's run entry, or -1. */
    private static int supplementaryValue(int codePoint) {
        int r = run(codePoint);
        if (r < 0 || CharacterSupplementary.VALUE[r] == -1) {
            return -1;
        }
        int first = CharacterSupplementary.VALUE[r];
        return first + CharacterSupplementary.STEP[r] * (codePoint - CharacterSupplementary.START[r]);
    }

    public static int digit(int codePoint, int radix) {
        if (isBmp(codePoint)) {
            return digit((char) codePoint, radix);
        }
        if (radix < MIN_RADIX || radix > MAX_RADIX || getType(codePoint) != DECIMAL_DIGIT_NUMBER) {
            return -1;
        }
        int value = supplementaryValue(codePoint);
        return value >= 0 && value < radix ? value : -1;
    }

    public static int getNumericValue(int codePoint) {
        return isBmp(codePoint) ? getNumericValue((char) codePoint) : supplementaryValue(codePoint);
    }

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

    /** A named subset of the Unicode character set; equal only to itself. */
    public static class Subset {
        private final String name;

        protected Subset(String name) {
            if (name == null) {
                throw new NullPointerException("name");
            }
            this.name = name;
        }

        public final boolean equals(Object obj) {
            return this == obj;
        }

        public final int hashCode() {
            return super.hashCode();
        }

        public final String toString() {
            return name;
        }
    }

    /**
     * The character blocks of Unicode 4.0, each named by its constant. The ranges come from
     * the Unicode block list (Tools/gen_supplementary_characters.py writes the constants).
     */
    public static final class UnicodeBlock extends Subset {
        private final String canonicalName;
        private final int first;
        private final int last;

        private UnicodeBlock(String name, String canonicalName, int first, int last) {
            super(name);
            this.canonicalName = canonicalName;
            this.first = first;
            this.last = last;
        }

        // Generated blocks: begin
        public static final UnicodeBlock BASIC_LATIN = new UnicodeBlock("BASIC_LATIN", "Basic Latin", 0x0000, 0x007F);
        public static final UnicodeBlock LATIN_1_SUPPLEMENT = new UnicodeBlock("LATIN_1_SUPPLEMENT", "Latin-1 Supplement", 0x0080, 0x00FF);
        public static final UnicodeBlock LATIN_EXTENDED_A = new UnicodeBlock("LATIN_EXTENDED_A", "Latin Extended-A", 0x0100, 0x017F);
        public static final UnicodeBlock LATIN_EXTENDED_B = new UnicodeBlock("LATIN_EXTENDED_B", "Latin Extended-B", 0x0180, 0x024F);
        public static final UnicodeBlock IPA_EXTENSIONS = new UnicodeBlock("IPA_EXTENSIONS", "IPA Extensions", 0x0250, 0x02AF);
        public static final UnicodeBlock SPACING_MODIFIER_LETTERS = new UnicodeBlock("SPACING_MODIFIER_LETTERS", "Spacing Modifier Letters", 0x02B0, 0x02FF);
        public static final UnicodeBlock COMBINING_DIACRITICAL_MARKS = new UnicodeBlock("COMBINING_DIACRITICAL_MARKS", "Combining Diacritical Marks", 0x0300, 0x036F);
        public static final UnicodeBlock GREEK = new UnicodeBlock("GREEK", "Greek and Coptic", 0x0370, 0x03FF);
        public static final UnicodeBlock CYRILLIC = new UnicodeBlock("CYRILLIC", "Cyrillic", 0x0400, 0x04FF);
        public static final UnicodeBlock ARMENIAN = new UnicodeBlock("ARMENIAN", "Armenian", 0x0530, 0x058F);
        public static final UnicodeBlock HEBREW = new UnicodeBlock("HEBREW", "Hebrew", 0x0590, 0x05FF);
        public static final UnicodeBlock ARABIC = new UnicodeBlock("ARABIC", "Arabic", 0x0600, 0x06FF);
        public static final UnicodeBlock DEVANAGARI = new UnicodeBlock("DEVANAGARI", "Devanagari", 0x0900, 0x097F);
        public static final UnicodeBlock BENGALI = new UnicodeBlock("BENGALI", "Bengali", 0x0980, 0x09FF);
        public static final UnicodeBlock GURMUKHI = new UnicodeBlock("GURMUKHI", "Gurmukhi", 0x0A00, 0x0A7F);
        public static final UnicodeBlock GUJARATI = new UnicodeBlock("GUJARATI", "Gujarati", 0x0A80, 0x0AFF);
        public static final UnicodeBlock ORIYA = new UnicodeBlock("ORIYA", "Oriya", 0x0B00, 0x0B7F);
        public static final UnicodeBlock TAMIL = new UnicodeBlock("TAMIL", "Tamil", 0x0B80, 0x0BFF);
        public static final UnicodeBlock TELUGU = new UnicodeBlock("TELUGU", "Telugu", 0x0C00, 0x0C7F);
        public static final UnicodeBlock KANNADA = new UnicodeBlock("KANNADA", "Kannada", 0x0C80, 0x0CFF);
        public static final UnicodeBlock MALAYALAM = new UnicodeBlock("MALAYALAM", "Malayalam", 0x0D00, 0x0D7F);
        public static final UnicodeBlock THAI = new UnicodeBlock("THAI", "Thai", 0x0E00, 0x0E7F);
        public static final UnicodeBlock LAO = new UnicodeBlock("LAO", "Lao", 0x0E80, 0x0EFF);
        public static final UnicodeBlock TIBETAN = new UnicodeBlock("TIBETAN", "Tibetan", 0x0F00, 0x0FFF);
        public static final UnicodeBlock GEORGIAN = new UnicodeBlock("GEORGIAN", "Georgian", 0x10A0, 0x10FF);
        public static final UnicodeBlock HANGUL_JAMO = new UnicodeBlock("HANGUL_JAMO", "Hangul Jamo", 0x1100, 0x11FF);
        public static final UnicodeBlock LATIN_EXTENDED_ADDITIONAL = new UnicodeBlock("LATIN_EXTENDED_ADDITIONAL", "Latin Extended Additional", 0x1E00, 0x1EFF);
        public static final UnicodeBlock GREEK_EXTENDED = new UnicodeBlock("GREEK_EXTENDED", "Greek Extended", 0x1F00, 0x1FFF);
        public static final UnicodeBlock GENERAL_PUNCTUATION = new UnicodeBlock("GENERAL_PUNCTUATION", "General Punctuation", 0x2000, 0x206F);
        public static final UnicodeBlock SUPERSCRIPTS_AND_SUBSCRIPTS = new UnicodeBlock("SUPERSCRIPTS_AND_SUBSCRIPTS", "Superscripts and Subscripts", 0x2070, 0x209F);
        public static final UnicodeBlock CURRENCY_SYMBOLS = new UnicodeBlock("CURRENCY_SYMBOLS", "Currency Symbols", 0x20A0, 0x20CF);
        public static final UnicodeBlock COMBINING_MARKS_FOR_SYMBOLS = new UnicodeBlock("COMBINING_MARKS_FOR_SYMBOLS", "Combining Diacritical Marks for Symbols", 0x20D0, 0x20FF);
        public static final UnicodeBlock LETTERLIKE_SYMBOLS = new UnicodeBlock("LETTERLIKE_SYMBOLS", "Letterlike Symbols", 0x2100, 0x214F);
        public static final UnicodeBlock NUMBER_FORMS = new UnicodeBlock("NUMBER_FORMS", "Number Forms", 0x2150, 0x218F);
        public static final UnicodeBlock ARROWS = new UnicodeBlock("ARROWS", "Arrows", 0x2190, 0x21FF);
        public static final UnicodeBlock MATHEMATICAL_OPERATORS = new UnicodeBlock("MATHEMATICAL_OPERATORS", "Mathematical Operators", 0x2200, 0x22FF);
        public static final UnicodeBlock MISCELLANEOUS_TECHNICAL = new UnicodeBlock("MISCELLANEOUS_TECHNICAL", "Miscellaneous Technical", 0x2300, 0x23FF);
        public static final UnicodeBlock CONTROL_PICTURES = new UnicodeBlock("CONTROL_PICTURES", "Control Pictures", 0x2400, 0x243F);
        public static final UnicodeBlock OPTICAL_CHARACTER_RECOGNITION = new UnicodeBlock("OPTICAL_CHARACTER_RECOGNITION", "Optical Character Recognition", 0x2440, 0x245F);
        public static final UnicodeBlock ENCLOSED_ALPHANUMERICS = new UnicodeBlock("ENCLOSED_ALPHANUMERICS", "Enclosed Alphanumerics", 0x2460, 0x24FF);
        public static final UnicodeBlock BOX_DRAWING = new UnicodeBlock("BOX_DRAWING", "Box Drawing", 0x2500, 0x257F);
        public static final UnicodeBlock BLOCK_ELEMENTS = new UnicodeBlock("BLOCK_ELEMENTS", "Block Elements", 0x2580, 0x259F);
        public static final UnicodeBlock GEOMETRIC_SHAPES = new UnicodeBlock("GEOMETRIC_SHAPES", "Geometric Shapes", 0x25A0, 0x25FF);
        public static final UnicodeBlock MISCELLANEOUS_SYMBOLS = new UnicodeBlock("MISCELLANEOUS_SYMBOLS", "Miscellaneous Symbols", 0x2600, 0x26FF);
        public static final UnicodeBlock DINGBATS = new UnicodeBlock("DINGBATS", "Dingbats", 0x2700, 0x27BF);
        public static final UnicodeBlock CJK_SYMBOLS_AND_PUNCTUATION = new UnicodeBlock("CJK_SYMBOLS_AND_PUNCTUATION", "CJK Symbols and Punctuation", 0x3000, 0x303F);
        public static final UnicodeBlock HIRAGANA = new UnicodeBlock("HIRAGANA", "Hiragana", 0x3040, 0x309F);
        public static final UnicodeBlock KATAKANA = new UnicodeBlock("KATAKANA", "Katakana", 0x30A0, 0x30FF);
        public static final UnicodeBlock BOPOMOFO = new UnicodeBlock("BOPOMOFO", "Bopomofo", 0x3100, 0x312F);
        public static final UnicodeBlock HANGUL_COMPATIBILITY_JAMO = new UnicodeBlock("HANGUL_COMPATIBILITY_JAMO", "Hangul Compatibility Jamo", 0x3130, 0x318F);
        public static final UnicodeBlock KANBUN = new UnicodeBlock("KANBUN", "Kanbun", 0x3190, 0x319F);
        public static final UnicodeBlock ENCLOSED_CJK_LETTERS_AND_MONTHS = new UnicodeBlock("ENCLOSED_CJK_LETTERS_AND_MONTHS", "Enclosed CJK Letters and Months", 0x3200, 0x32FF);
        public static final UnicodeBlock CJK_COMPATIBILITY = new UnicodeBlock("CJK_COMPATIBILITY", "CJK Compatibility", 0x3300, 0x33FF);
        public static final UnicodeBlock CJK_UNIFIED_IDEOGRAPHS = new UnicodeBlock("CJK_UNIFIED_IDEOGRAPHS", "CJK Unified Ideographs", 0x4E00, 0x9FFF);
        public static final UnicodeBlock HANGUL_SYLLABLES = new UnicodeBlock("HANGUL_SYLLABLES", "Hangul Syllables", 0xAC00, 0xD7AF);
        public static final UnicodeBlock PRIVATE_USE_AREA = new UnicodeBlock("PRIVATE_USE_AREA", "Private Use Area", 0xE000, 0xF8FF);
        public static final UnicodeBlock CJK_COMPATIBILITY_IDEOGRAPHS = new UnicodeBlock("CJK_COMPATIBILITY_IDEOGRAPHS", "CJK Compatibility Ideographs", 0xF900, 0xFAFF);
        public static final UnicodeBlock ALPHABETIC_PRESENTATION_FORMS = new UnicodeBlock("ALPHABETIC_PRESENTATION_FORMS", "Alphabetic Presentation Forms", 0xFB00, 0xFB4F);
        public static final UnicodeBlock ARABIC_PRESENTATION_FORMS_A = new UnicodeBlock("ARABIC_PRESENTATION_FORMS_A", "Arabic Presentation Forms-A", 0xFB50, 0xFDFF);
        public static final UnicodeBlock COMBINING_HALF_MARKS = new UnicodeBlock("COMBINING_HALF_MARKS", "Combining Half Marks", 0xFE20, 0xFE2F);
        public static final UnicodeBlock CJK_COMPATIBILITY_FORMS = new UnicodeBlock("CJK_COMPATIBILITY_FORMS", "CJK Compatibility Forms", 0xFE30, 0xFE4F);
        public static final UnicodeBlock SMALL_FORM_VARIANTS = new UnicodeBlock("SMALL_FORM_VARIANTS", "Small Form Variants", 0xFE50, 0xFE6F);
        public static final UnicodeBlock ARABIC_PRESENTATION_FORMS_B = new UnicodeBlock("ARABIC_PRESENTATION_FORMS_B", "Arabic Presentation Forms-B", 0xFE70, 0xFEFF);
        public static final UnicodeBlock HALFWIDTH_AND_FULLWIDTH_FORMS = new UnicodeBlock("HALFWIDTH_AND_FULLWIDTH_FORMS", "Halfwidth and Fullwidth Forms", 0xFF00, 0xFFEF);
        public static final UnicodeBlock SPECIALS = new UnicodeBlock("SPECIALS", "Specials", 0xFFF0, 0xFFFF);
        public static final UnicodeBlock SYRIAC = new UnicodeBlock("SYRIAC", "Syriac", 0x0700, 0x074F);
        public static final UnicodeBlock THAANA = new UnicodeBlock("THAANA", "Thaana", 0x0780, 0x07BF);
        public static final UnicodeBlock SINHALA = new UnicodeBlock("SINHALA", "Sinhala", 0x0D80, 0x0DFF);
        public static final UnicodeBlock MYANMAR = new UnicodeBlock("MYANMAR", "Myanmar", 0x1000, 0x109F);
        public static final UnicodeBlock ETHIOPIC = new UnicodeBlock("ETHIOPIC", "Ethiopic", 0x1200, 0x137F);
        public static final UnicodeBlock CHEROKEE = new UnicodeBlock("CHEROKEE", "Cherokee", 0x13A0, 0x13FF);
        public static final UnicodeBlock UNIFIED_CANADIAN_ABORIGINAL_SYLLABICS = new UnicodeBlock("UNIFIED_CANADIAN_ABORIGINAL_SYLLABICS", "Unified Canadian Aboriginal Syllabics", 0x1400, 0x167F);
        public static final UnicodeBlock OGHAM = new UnicodeBlock("OGHAM", "Ogham", 0x1680, 0x169F);
        public static final UnicodeBlock RUNIC = new UnicodeBlock("RUNIC", "Runic", 0x16A0, 0x16FF);
        public static final UnicodeBlock KHMER = new UnicodeBlock("KHMER", "Khmer", 0x1780, 0x17FF);
        public static final UnicodeBlock MONGOLIAN = new UnicodeBlock("MONGOLIAN", "Mongolian", 0x1800, 0x18AF);
        public static final UnicodeBlock BRAILLE_PATTERNS = new UnicodeBlock("BRAILLE_PATTERNS", "Braille Patterns", 0x2800, 0x28FF);
        public static final UnicodeBlock CJK_RADICALS_SUPPLEMENT = new UnicodeBlock("CJK_RADICALS_SUPPLEMENT", "CJK Radicals Supplement", 0x2E80, 0x2EFF);
        public static final UnicodeBlock KANGXI_RADICALS = new UnicodeBlock("KANGXI_RADICALS", "Kangxi Radicals", 0x2F00, 0x2FDF);
        public static final UnicodeBlock IDEOGRAPHIC_DESCRIPTION_CHARACTERS = new UnicodeBlock("IDEOGRAPHIC_DESCRIPTION_CHARACTERS", "Ideographic Description Characters", 0x2FF0, 0x2FFF);
        public static final UnicodeBlock BOPOMOFO_EXTENDED = new UnicodeBlock("BOPOMOFO_EXTENDED", "Bopomofo Extended", 0x31A0, 0x31BF);
        public static final UnicodeBlock CJK_UNIFIED_IDEOGRAPHS_EXTENSION_A = new UnicodeBlock("CJK_UNIFIED_IDEOGRAPHS_EXTENSION_A", "CJK Unified Ideographs Extension A", 0x3400, 0x4DBF);
        public static final UnicodeBlock YI_SYLLABLES = new UnicodeBlock("YI_SYLLABLES", "Yi Syllables", 0xA000, 0xA48F);
        public static final UnicodeBlock YI_RADICALS = new UnicodeBlock("YI_RADICALS", "Yi Radicals", 0xA490, 0xA4CF);
        public static final UnicodeBlock CYRILLIC_SUPPLEMENTARY = new UnicodeBlock("CYRILLIC_SUPPLEMENTARY", "Cyrillic Supplementary", 0x0500, 0x052F);
        public static final UnicodeBlock TAGALOG = new UnicodeBlock("TAGALOG", "Tagalog", 0x1700, 0x171F);
        public static final UnicodeBlock HANUNOO = new UnicodeBlock("HANUNOO", "Hanunoo", 0x1720, 0x173F);
        public static final UnicodeBlock BUHID = new UnicodeBlock("BUHID", "Buhid", 0x1740, 0x175F);
        public static final UnicodeBlock TAGBANWA = new UnicodeBlock("TAGBANWA", "Tagbanwa", 0x1760, 0x177F);
        public static final UnicodeBlock LIMBU = new UnicodeBlock("LIMBU", "Limbu", 0x1900, 0x194F);
        public static final UnicodeBlock TAI_LE = new UnicodeBlock("TAI_LE", "Tai Le", 0x1950, 0x197F);
        public static final UnicodeBlock KHMER_SYMBOLS = new UnicodeBlock("KHMER_SYMBOLS", "Khmer Symbols", 0x19E0, 0x19FF);
        public static final UnicodeBlock PHONETIC_EXTENSIONS = new UnicodeBlock("PHONETIC_EXTENSIONS", "Phonetic Extensions", 0x1D00, 0x1D7F);
        public static final UnicodeBlock MISCELLANEOUS_MATHEMATICAL_SYMBOLS_A = new UnicodeBlock("MISCELLANEOUS_MATHEMATICAL_SYMBOLS_A", "Miscellaneous Mathematical Symbols-A", 0x27C0, 0x27EF);
        public static final UnicodeBlock SUPPLEMENTAL_ARROWS_A = new UnicodeBlock("SUPPLEMENTAL_ARROWS_A", "Supplemental Arrows-A", 0x27F0, 0x27FF);
        public static final UnicodeBlock SUPPLEMENTAL_ARROWS_B = new UnicodeBlock("SUPPLEMENTAL_ARROWS_B", "Supplemental Arrows-B", 0x2900, 0x297F);
        public static final UnicodeBlock MISCELLANEOUS_MATHEMATICAL_SYMBOLS_B = new UnicodeBlock("MISCELLANEOUS_MATHEMATICAL_SYMBOLS_B", "Miscellaneous Mathematical Symbols-B", 0x2980, 0x29FF);
        public static final UnicodeBlock SUPPLEMENTAL_MATHEMATICAL_OPERATORS = new UnicodeBlock("SUPPLEMENTAL_MATHEMATICAL_OPERATORS", "Supplemental Mathematical Operators", 0x2A00, 0x2AFF);
        public static final UnicodeBlock MISCELLANEOUS_SYMBOLS_AND_ARROWS = new UnicodeBlock("MISCELLANEOUS_SYMBOLS_AND_ARROWS", "Miscellaneous Symbols and Arrows", 0x2B00, 0x2BFF);
        public static final UnicodeBlock KATAKANA_PHONETIC_EXTENSIONS = new UnicodeBlock("KATAKANA_PHONETIC_EXTENSIONS", "Katakana Phonetic Extensions", 0x31F0, 0x31FF);
        public static final UnicodeBlock YIJING_HEXAGRAM_SYMBOLS = new UnicodeBlock("YIJING_HEXAGRAM_SYMBOLS", "Yijing Hexagram Symbols", 0x4DC0, 0x4DFF);
        public static final UnicodeBlock VARIATION_SELECTORS = new UnicodeBlock("VARIATION_SELECTORS", "Variation Selectors", 0xFE00, 0xFE0F);
        public static final UnicodeBlock LINEAR_B_SYLLABARY = new UnicodeBlock("LINEAR_B_SYLLABARY", "Linear B Syllabary", 0x10000, 0x1007F);
        public static final UnicodeBlock LINEAR_B_IDEOGRAMS = new UnicodeBlock("LINEAR_B_IDEOGRAMS", "Linear B Ideograms", 0x10080, 0x100FF);
        public static final UnicodeBlock AEGEAN_NUMBERS = new UnicodeBlock("AEGEAN_NUMBERS", "Aegean Numbers", 0x10100, 0x1013F);
        public static final UnicodeBlock OLD_ITALIC = new UnicodeBlock("OLD_ITALIC", "Old Italic", 0x10300, 0x1032F);
        public static final UnicodeBlock GOTHIC = new UnicodeBlock("GOTHIC", "Gothic", 0x10330, 0x1034F);
        public static final UnicodeBlock UGARITIC = new UnicodeBlock("UGARITIC", "Ugaritic", 0x10380, 0x1039F);
        public static final UnicodeBlock DESERET = new UnicodeBlock("DESERET", "Deseret", 0x10400, 0x1044F);
        public static final UnicodeBlock SHAVIAN = new UnicodeBlock("SHAVIAN", "Shavian", 0x10450, 0x1047F);
        public static final UnicodeBlock OSMANYA = new UnicodeBlock("OSMANYA", "Osmanya", 0x10480, 0x104AF);
        public static final UnicodeBlock CYPRIOT_SYLLABARY = new UnicodeBlock("CYPRIOT_SYLLABARY", "Cypriot Syllabary", 0x10800, 0x1083F);
        public static final UnicodeBlock BYZANTINE_MUSICAL_SYMBOLS = new UnicodeBlock("BYZANTINE_MUSICAL_SYMBOLS", "Byzantine Musical Symbols", 0x1D000, 0x1D0FF);
        public static final UnicodeBlock MUSICAL_SYMBOLS = new UnicodeBlock("MUSICAL_SYMBOLS", "Musical Symbols", 0x1D100, 0x1D1FF);
        public static final UnicodeBlock TAI_XUAN_JING_SYMBOLS = new UnicodeBlock("TAI_XUAN_JING_SYMBOLS", "Tai Xuan Jing Symbols", 0x1D300, 0x1D35F);
        public static final UnicodeBlock MATHEMATICAL_ALPHANUMERIC_SYMBOLS = new UnicodeBlock("MATHEMATICAL_ALPHANUMERIC_SYMBOLS", "Mathematical Alphanumeric Symbols", 0x1D400, 0x1D7FF);
        public static final UnicodeBlock CJK_UNIFIED_IDEOGRAPHS_EXTENSION_B = new UnicodeBlock("CJK_UNIFIED_IDEOGRAPHS_EXTENSION_B", "CJK Unified Ideographs Extension B", 0x20000, 0x2A6DF);
        public static final UnicodeBlock CJK_COMPATIBILITY_IDEOGRAPHS_SUPPLEMENT = new UnicodeBlock("CJK_COMPATIBILITY_IDEOGRAPHS_SUPPLEMENT", "CJK Compatibility Ideographs Supplement", 0x2F800, 0x2FA1F);
        public static final UnicodeBlock TAGS = new UnicodeBlock("TAGS", "Tags", 0xE0000, 0xE007F);
        public static final UnicodeBlock VARIATION_SELECTORS_SUPPLEMENT = new UnicodeBlock("VARIATION_SELECTORS_SUPPLEMENT", "Variation Selectors Supplement", 0xE0100, 0xE01EF);
        public static final UnicodeBlock SUPPLEMENTARY_PRIVATE_USE_AREA_A = new UnicodeBlock("SUPPLEMENTARY_PRIVATE_USE_AREA_A", "Supplementary Private Use Area-A", 0xF0000, 0xFFFFF);
        public static final UnicodeBlock SUPPLEMENTARY_PRIVATE_USE_AREA_B = new UnicodeBlock("SUPPLEMENTARY_PRIVATE_USE_AREA_B", "Supplementary Private Use Area-B", 0x100000, 0x10FFFF);
        public static final UnicodeBlock HIGH_SURROGATES = new UnicodeBlock("HIGH_SURROGATES", "High Surrogates", 0xD800, 0xDB7F);
        public static final UnicodeBlock HIGH_PRIVATE_USE_SURROGATES = new UnicodeBlock("HIGH_PRIVATE_USE_SURROGATES", "High Private Use Surrogates", 0xDB80, 0xDBFF);
        public static final UnicodeBlock LOW_SURROGATES = new UnicodeBlock("LOW_SURROGATES", "Low Surrogates", 0xDC00, 0xDFFF);

        /** The blocks in the order of their ranges. */
        private static final UnicodeBlock[] BLOCKS = {
            BASIC_LATIN, LATIN_1_SUPPLEMENT, LATIN_EXTENDED_A,
            LATIN_EXTENDED_B, IPA_EXTENSIONS, SPACING_MODIFIER_LETTERS,
            COMBINING_DIACRITICAL_MARKS, GREEK, CYRILLIC,
            CYRILLIC_SUPPLEMENTARY, ARMENIAN, HEBREW,
            ARABIC, SYRIAC, THAANA,
            DEVANAGARI, BENGALI, GURMUKHI,
            GUJARATI, ORIYA, TAMIL,
            TELUGU, KANNADA, MALAYALAM,
            SINHALA, THAI, LAO,
            TIBETAN, MYANMAR, GEORGIAN,
            HANGUL_JAMO, ETHIOPIC, CHEROKEE,
            UNIFIED_CANADIAN_ABORIGINAL_SYLLABICS, OGHAM, RUNIC,
            TAGALOG, HANUNOO, BUHID,
            TAGBANWA, KHMER, MONGOLIAN,
            LIMBU, TAI_LE, KHMER_SYMBOLS,
            PHONETIC_EXTENSIONS, LATIN_EXTENDED_ADDITIONAL, GREEK_EXTENDED,
            GENERAL_PUNCTUATION, SUPERSCRIPTS_AND_SUBSCRIPTS, CURRENCY_SYMBOLS,
            COMBINING_MARKS_FOR_SYMBOLS, LETTERLIKE_SYMBOLS, NUMBER_FORMS,
            ARROWS, MATHEMATICAL_OPERATORS, MISCELLANEOUS_TECHNICAL,
            CONTROL_PICTURES, OPTICAL_CHARACTER_RECOGNITION, ENCLOSED_ALPHANUMERICS,
            BOX_DRAWING, BLOCK_ELEMENTS, GEOMETRIC_SHAPES,
            MISCELLANEOUS_SYMBOLS, DINGBATS, MISCELLANEOUS_MATHEMATICAL_SYMBOLS_A,
            SUPPLEMENTAL_ARROWS_A, BRAILLE_PATTERNS, SUPPLEMENTAL_ARROWS_B,
            MISCELLANEOUS_MATHEMATICAL_SYMBOLS_B, SUPPLEMENTAL_MATHEMATICAL_OPERATORS, MISCELLANEOUS_SYMBOLS_AND_ARROWS,
            CJK_RADICALS_SUPPLEMENT, KANGXI_RADICALS, IDEOGRAPHIC_DESCRIPTION_CHARACTERS,
            CJK_SYMBOLS_AND_PUNCTUATION, HIRAGANA, KATAKANA,
            BOPOMOFO, HANGUL_COMPATIBILITY_JAMO, KANBUN,
            BOPOMOFO_EXTENDED, KATAKANA_PHONETIC_EXTENSIONS, ENCLOSED_CJK_LETTERS_AND_MONTHS,
            CJK_COMPATIBILITY, CJK_UNIFIED_IDEOGRAPHS_EXTENSION_A, YIJING_HEXAGRAM_SYMBOLS,
            CJK_UNIFIED_IDEOGRAPHS, YI_SYLLABLES, YI_RADICALS,
            HANGUL_SYLLABLES, HIGH_SURROGATES, HIGH_PRIVATE_USE_SURROGATES,
            LOW_SURROGATES, PRIVATE_USE_AREA, CJK_COMPATIBILITY_IDEOGRAPHS,
            ALPHABETIC_PRESENTATION_FORMS, ARABIC_PRESENTATION_FORMS_A, VARIATION_SELECTORS,
            COMBINING_HALF_MARKS, CJK_COMPATIBILITY_FORMS, SMALL_FORM_VARIANTS,
            ARABIC_PRESENTATION_FORMS_B, HALFWIDTH_AND_FULLWIDTH_FORMS, SPECIALS,
            LINEAR_B_SYLLABARY, LINEAR_B_IDEOGRAMS, AEGEAN_NUMBERS,
            OLD_ITALIC, GOTHIC, UGARITIC,
            DESERET, SHAVIAN, OSMANYA,
            CYPRIOT_SYLLABARY, BYZANTINE_MUSICAL_SYMBOLS, MUSICAL_SYMBOLS,
            TAI_XUAN_JING_SYMBOLS, MATHEMATICAL_ALPHANUMERIC_SYMBOLS, CJK_UNIFIED_IDEOGRAPHS_EXTENSION_B,
            CJK_COMPATIBILITY_IDEOGRAPHS_SUPPLEMENT, TAGS, VARIATION_SELECTORS_SUPPLEMENT,
            SUPPLEMENTARY_PRIVATE_USE_AREA_A, SUPPLEMENTARY_PRIVATE_USE_AREA_B,
        };
        // Generated blocks: end

        /**
         * @deprecated the three surrogate blocks replace it; of never answers it, and
         * forName knows it only by its constant's name.
         */
        public static final UnicodeBlock SURROGATES_AREA = new UnicodeBlock("SURROGATES_AREA", null, -1, -2);

        public static UnicodeBlock of(char c) {
            return of((int) c);
        }

        /** The block that holds the code point, or null when it lies in no block. */
        public static UnicodeBlock of(int codePoint) {
            if (!isValidCodePoint(codePoint)) {
                throw new IllegalArgumentException();
            }
            int low = 0;
            int high = BLOCKS.length - 1;
            while (low < high) {
                int middle = (low + high + 1) >>> 1;
                if (BLOCKS[middle].first <= codePoint) {
                    low = middle;
                } else {
                    high = middle - 1;
                }
            }
            UnicodeBlock block = BLOCKS[low];
            return block.first <= codePoint && codePoint <= block.last ? block : null;
        }

        /**
         * The block of a Unicode block name ("Basic Latin"), of that name without spaces
         * ("BasicLatin") or of a constant's name ("BASIC_LATIN"), in any letter case.
         */
        public static final UnicodeBlock forName(String blockName) {
            String key = blockName.toUpperCase();
            if (key.equals("SURROGATES_AREA")) {
                return SURROGATES_AREA;
            }
            for (int i = 0; i < BLOCKS.length; i++) {
                UnicodeBlock block = BLOCKS[i];
                String canonical = block.canonicalName.toUpperCase();
                if (key.equals(block.toString()) || key.equals(canonical) || key.equals(withoutSpaces(canonical))) {
                    return block;
                }
            }
            if (key.equals("COMBINING MARKS FOR SYMBOLS") || key.equals("COMBININGMARKSFORSYMBOLS")) {
                return COMBINING_MARKS_FOR_SYMBOLS;
            }
            throw new IllegalArgumentException();
        }

        private static String withoutSpaces(String s) {
            StringBuilder b = new StringBuilder(s.length());
            for (int i = 0; i < s.length(); i++) {
                if (s.charAt(i) != ' ') {
                    b.append(s.charAt(i));
                }
            }
            return b.toString();
        }
    }
}
