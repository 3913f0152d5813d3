package java.util.regex;

/**
 * A set of code points: the compiled form of a character class, a property, a predefined
 * class, the dot or a case-insensitive character. Sets are built as a small tree (ranges,
 * categories, predicates, blocks, unions, intersections, complements, case variants);
 * {@link #seal} then answers membership below 256 from a bitmap, so the common characters
 * never walk the tree.
 *
 * Character data (categories, the java.lang.Character tests, case mappings) comes from
 * java.lang.Character's code-point methods, for supplementary characters too.
 */
final class CharSet {
    static final int RANGES = 0;
    static final int CATEGORIES = 1;
    static final int PREDICATE = 2;
    static final int BLOCK = 3;
    static final int UNION = 4;
    static final int INTERSECTION = 5;
    static final int COMPLEMENT = 6;
    static final int ASCII_CASE = 7;      // a character and its ASCII case variant
    static final int UNICODE_CASE = 8;    // every character with the same case folding
    static final int ASCII_CASE_RANGE = 9;
    static final int UNICODE_CASE_RANGE = 10;

    // Predicates: the java.lang.Character tests the \p{javaXxx} names stand for, and
    // the case-insensitive forms of the case properties.
    static final int LOWER_CASE = 0;
    static final int UPPER_CASE = 1;
    static final int TITLE_CASE = 2;
    static final int DIGIT = 3;
    static final int DEFINED = 4;
    static final int LETTER = 5;
    static final int LETTER_OR_DIGIT = 6;
    static final int JAVA_IDENTIFIER_START = 7;
    static final int JAVA_IDENTIFIER_PART = 8;
    static final int UNICODE_IDENTIFIER_START = 9;
    static final int UNICODE_IDENTIFIER_PART = 10;
    static final int IDENTIFIER_IGNORABLE = 11;
    static final int SPACE_CHAR = 12;
    static final int WHITESPACE = 13;
    static final int ISO_CONTROL = 14;
    static final int MIRRORED = 15;
    static final int ANY_CASE = 16;       // lower, upper or title case

    final int kind;
    int[] ranges;              // RANGES: lo, hi pairs; the case kinds: the character or range
    int value;                 // CATEGORIES: mask of Character.getType values; PREDICATE: its code
    Object block;              // BLOCK: the Character.UnicodeBlock
    CharSet[] parts;           // UNION, INTERSECTION (two), COMPLEMENT (one)
    long[] latin;              // membership of U+0000..U+00FF, once sealed

    private CharSet(int kind) {
        this.kind = kind;
    }

    static CharSet ranges(int[] ranges) {
        CharSet s = new CharSet(RANGES);
        s.ranges = ranges;
        return s;
    }

    static CharSet range(int lo, int hi) {
        return ranges(new int[] {lo, hi});
    }

    static CharSet single(int c) {
        return ranges(new int[] {c, c});
    }

    static CharSet categories(int mask) {
        CharSet s = new CharSet(CATEGORIES);
        s.value = mask;
        return s;
    }

    static CharSet predicate(int code) {
        CharSet s = new CharSet(PREDICATE);
        s.value = code;
        return s;
    }

    static CharSet block(Character.UnicodeBlock block) {
        CharSet s = new CharSet(BLOCK);
        s.block = block;
        return s;
    }

    static CharSet union(CharSet[] parts) {
        CharSet s = new CharSet(UNION);
        s.parts = parts;
        return s;
    }

    static CharSet intersection(CharSet a, CharSet b) {
        CharSet s = new CharSet(INTERSECTION);
        s.parts = new CharSet[] {a, b};
        return s;
    }

    static CharSet complement(CharSet a) {
        CharSet s = new CharSet(COMPLEMENT);
        s.parts = new CharSet[] {a};
        return s;
    }

    /** The character c matched without regard to case, as the flags ask. */
    static CharSet caseless(int c, boolean unicode) {
        if (unicode) {
            CharSet s = new CharSet(UNICODE_CASE);
            s.ranges = new int[] {c, fold(c)};
            return s;
        }
        if (!isAsciiLetter(c)) {
            return single(c);
        }
        CharSet s = new CharSet(ASCII_CASE);
        s.ranges = new int[] {c | 0x20, c & ~0x20};
        return s;
    }

    /** The range lo..hi matched without regard to case. */
    static CharSet caselessRange(int lo, int hi, boolean unicode) {
        CharSet s = new CharSet(unicode ? UNICODE_CASE_RANGE : ASCII_CASE_RANGE);
        s.ranges = new int[] {lo, hi};
        return s;
    }

    /** Builds the bitmap of the Latin-1 range; the set is not changed after this. */
    CharSet seal() {
        long[] bits = new long[4];
        for (int c = 0; c < 256; c++) {
            if (evaluate(c)) {
                bits[c >> 6] |= 1L << c;
            }
        }
        latin = bits;
        return this;
    }

    boolean contains(int c) {
        if (c < 256 && latin != null) {
            return (latin[c >> 6] & (1L << c)) != 0;
        }
        return evaluate(c);
    }

    private boolean evaluate(int c) {
        switch (kind) {
        case RANGES:
            for (int i = 0; i < ranges.length; i += 2) {
                if (c >= ranges[i] && c <= ranges[i + 1]) {
                    return true;
                }
            }
            return false;
        case CATEGORIES:
            return (value & (1 << type(c))) != 0;
        case PREDICATE:
            return test(value, c);
        case BLOCK:
            return Character.UnicodeBlock.of(c) == block;
        case UNION:
            for (int i = 0; i < parts.length; i++) {
                if (parts[i].contains(c)) {
                    return true;
                }
            }
            return false;
        case INTERSECTION:
            return parts[0].contains(c) && parts[1].contains(c);
        case COMPLEMENT:
            return !parts[0].contains(c);
        case ASCII_CASE:
            return c == ranges[0] || c == ranges[1];
        case UNICODE_CASE:
            return c == ranges[0] || fold(c) == ranges[1];
        case ASCII_CASE_RANGE:
            if (c >= ranges[0] && c <= ranges[1]) {
                return true;
            }
            return isAsciiLetter(c) && (inRange(c | 0x20) || inRange(c & ~0x20));
        default: // UNICODE_CASE_RANGE
            if (inRange(c)) {
                return true;
            }
            int upper = toUpperCase(c);
            return inRange(upper) || inRange(toLowerCase(upper));
        }
    }

    private boolean inRange(int c) {
        return c >= ranges[0] && c <= ranges[1];
    }

    static boolean isAsciiLetter(int c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    /** The case folding used by UNICODE_CASE: lower case of the upper case. */
    static int fold(int c) {
        return Character.toLowerCase(Character.toUpperCase(c));
    }

    static int toUpperCase(int c) {
        return Character.toUpperCase(c);
    }

    static int toLowerCase(int c) {
        return Character.toLowerCase(c);
    }

    /** Character.getType of a code point. */
    static int type(int c) {
        return Character.getType(c);
    }

    static boolean test(int predicate, int c) {
        switch (predicate) {
        case LOWER_CASE: return Character.isLowerCase(c);
        case UPPER_CASE: return Character.isUpperCase(c);
        case TITLE_CASE: return Character.isTitleCase(c);
        case DIGIT: return Character.isDigit(c);
        case DEFINED: return Character.isDefined(c);
        case LETTER: return Character.isLetter(c);
        case LETTER_OR_DIGIT: return Character.isLetterOrDigit(c);
        case JAVA_IDENTIFIER_START: return Character.isJavaIdentifierStart(c);
        case JAVA_IDENTIFIER_PART: return Character.isJavaIdentifierPart(c);
        case UNICODE_IDENTIFIER_START: return Character.isUnicodeIdentifierStart(c);
        case UNICODE_IDENTIFIER_PART: return Character.isUnicodeIdentifierPart(c);
        case IDENTIFIER_IGNORABLE: return Character.isIdentifierIgnorable(c);
        case SPACE_CHAR: return Character.isSpaceChar(c);
        case WHITESPACE: return Character.isWhitespace(c);
        case ISO_CONTROL: return Character.isISOControl(c);
        case MIRRORED: return Character.isMirrored(c);
        default: return Character.isLowerCase(c) || Character.isUpperCase(c) || Character.isTitleCase(c);
        }
    }
}
