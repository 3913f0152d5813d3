package java.util.regex;

/**
 * The names \p{...} accepts: the POSIX classes (US-ASCII only), the java.lang.Character
 * tests (javaLowerCase ...), the general categories and their one-letter groups (with an
 * optional "Is" prefix), LC, LD, L1, all, and Unicode blocks ("In" and a name that
 * Character.UnicodeBlock.forName accepts). Scripts and binary properties are not known.
 *
 * Under CASE_INSENSITIVE the case properties match every cased letter: Lower and Upper
 * stand for the ASCII letters, Lu, Ll, Lt and the javaXxxCase tests for letters of any case.
 */
final class Properties {
    private static final String[] POSIX = {
        "Lower", "Upper", "ASCII", "Alpha", "Digit", "Alnum", "Punct", "Graph", "Print", "Blank", "Cntrl",
        "XDigit", "Space",
    };
    private static final int[][] POSIX_RANGES = {
        {'a', 'z'},
        {'A', 'Z'},
        {0, 0x7f},
        {'a', 'z', 'A', 'Z'},
        {'0', '9'},
        {'a', 'z', 'A', 'Z', '0', '9'},
        {0x21, 0x2f, 0x3a, 0x40, 0x5b, 0x60, 0x7b, 0x7e},
        {0x21, 0x7e},
        {0x20, 0x7e},
        {' ', ' ', '\t', '\t'},
        {0, 0x1f, 0x7f, 0x7f},
        {'0', '9', 'a', 'f', 'A', 'F'},
        {'\t', '\r', ' ', ' '},
    };

    private static final String[] JAVA = {
        "javaLowerCase", "javaUpperCase", "javaTitleCase", "javaDigit", "javaDefined", "javaLetter",
        "javaLetterOrDigit", "javaJavaIdentifierStart", "javaJavaIdentifierPart",
        "javaUnicodeIdentifierStart", "javaUnicodeIdentifierPart", "javaIdentifierIgnorable",
        "javaSpaceChar", "javaWhitespace", "javaISOControl", "javaMirrored",
    };

    /** Two-letter category names in the order of Character.getType's values (17 is unused). */
    private static final String CATEGORIES = "CnLuLlLtLmLoMnMeMcNdNlNoZsZlZpCcCf  CoCsPdPsPePcPoSmScSkSoPiPf";

    private Properties() {
    }

    /** The set a property name stands for, or null when the name is not known. */
    static CharSet forName(String name, boolean caseInsensitive) {
        if (name.startsWith("In")) {
            try {
                return CharSet.block(Character.UnicodeBlock.forName(name.substring(2)));
            } catch (IllegalArgumentException e) {
                return null;
            }
        }
        String plain = name.startsWith("Is") ? name.substring(2) : name;
        for (int i = 0; i < POSIX.length; i++) {
            if (POSIX[i].equals(plain)) {
                if (caseInsensitive && i < 2) {
                    return CharSet.ranges(POSIX_RANGES[3]);
                }
                return CharSet.ranges(POSIX_RANGES[i]);
            }
        }
        for (int i = 0; i < JAVA.length; i++) {
            if (JAVA[i].equals(plain)) {
                return CharSet.predicate(caseInsensitive && i <= CharSet.TITLE_CASE ? CharSet.ANY_CASE : i);
            }
        }
        if (plain.equals("L1")) {
            return CharSet.range(0, 0xff);
        }
        if (plain.equals("all")) {
            return CharSet.range(0, Character.MAX_CODE_POINT);
        }
        int mask = categoryMask(plain);
        if (mask == 0) {
            return null;
        }
        int cased = bit(Character.UPPERCASE_LETTER) | bit(Character.LOWERCASE_LETTER) | bit(Character.TITLECASE_LETTER);
        if (caseInsensitive && (mask & cased) == mask) {
            mask = cased;
        }
        return CharSet.categories(mask);
    }

    private static int bit(int type) {
        return 1 << type;
    }

    /** The mask of getType values a category name stands for; 0 when it is not one. */
    private static int categoryMask(String name) {
        if (name.equals("LC")) {
            return bit(Character.UPPERCASE_LETTER) | bit(Character.LOWERCASE_LETTER) | bit(Character.TITLECASE_LETTER);
        }
        if (name.equals("LD")) {
            return categoryMask("L") | bit(Character.DECIMAL_DIGIT_NUMBER);
        }
        int mask = 0;
        for (int i = 0; i + 1 < CATEGORIES.length(); i += 2) {
            boolean match = name.length() == 2
                ? CATEGORIES.charAt(i) == name.charAt(0) && CATEGORIES.charAt(i + 1) == name.charAt(1)
                : name.length() == 1 && CATEGORIES.charAt(i) == name.charAt(0);
            if (match) {
                mask |= bit(i / 2);
            }
        }
        return mask;
    }
}
