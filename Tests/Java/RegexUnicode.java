import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Unicode in regular expressions against the host JDK: which characters of several ranges
 * each property, category, block and predefined class matches (printed as runs of code
 * points), case-insensitive matching with and without UNICODE_CASE, and
 * Character.UnicodeBlock. The ranges leave out the few characters whose Unicode data
 * changed after Unicode 4.0, which the VM's character tables follow, and the Unicode
 * identifier classes, whose definition changed after it.
 */
public class RegexUnicode {
    static final int[][] RANGES = {
        {0x0000, 0x00a9}, {0x00ab, 0x00b9}, {0x00bb, 0x017f}, {0x0380, 0x03ce}, {0x0400, 0x0486},
        {0x0488, 0x04bf}, {0x1f00, 0x1fff}, {0x2190, 0x22ff}, {0x3040, 0x309f}, {0xff00, 0xffef},
    };

    static final String[] CLASSES = {
        "\\p{Lower}", "\\p{Upper}", "\\p{ASCII}", "\\p{Alpha}", "\\p{Digit}", "\\p{Alnum}", "\\p{Punct}",
        "\\p{Graph}", "\\p{Print}", "\\p{Blank}", "\\p{Cntrl}", "\\p{XDigit}", "\\p{Space}",
        "\\p{javaLowerCase}", "\\p{javaUpperCase}", "\\p{javaTitleCase}", "\\p{javaDigit}", "\\p{javaDefined}",
        "\\p{javaLetter}", "\\p{javaLetterOrDigit}", "\\p{javaJavaIdentifierStart}", "\\p{javaJavaIdentifierPart}",
        "\\p{javaIdentifierIgnorable}",
        "\\p{javaSpaceChar}", "\\p{javaWhitespace}", "\\p{javaISOControl}", "\\p{javaMirrored}",
        "\\p{L}", "\\p{Lu}", "\\p{Ll}", "\\p{Lt}", "\\p{Lm}", "\\p{Lo}", "\\p{M}", "\\p{Mn}", "\\p{Me}", "\\p{Mc}",
        "\\p{N}", "\\p{Nd}", "\\p{Nl}", "\\p{No}", "\\p{Z}", "\\p{Zs}", "\\p{Zl}", "\\p{Zp}", "\\p{C}", "\\p{Cc}",
        "\\p{Cf}", "\\p{Co}", "\\p{Cn}", "\\p{P}", "\\p{Pd}", "\\p{Ps}", "\\p{Pe}", "\\p{Pc}", "\\p{Po}", "\\p{Pi}",
        "\\p{Pf}", "\\p{S}", "\\p{Sm}", "\\p{Sc}", "\\p{Sk}", "\\p{So}", "\\p{LC}", "\\p{LD}", "\\p{L1}",
        "\\p{IsL}", "\\p{IsLu}", "\\P{L}", "\\p{InGreek}", "\\p{InCyrillic}", "\\p{InGreekExtended}",
        "\\p{InArrows}", "\\p{InHiragana}", "\\p{InHalfwidth and Fullwidth Forms}", "\\p{InLatin Extended-A}",
        "\\d", "\\D", "\\s", "\\S", "\\w", "\\W", ".", "(?s).", "[\\p{L}&&[^\\p{Lu}]]", "[\\p{InGreek}\\p{Nd}]",
        "\\b",
    };

    static final String[] CASELESS = {"[a-z]", "[A-Z]", "[\u00e0-\u00fe]", "[\u0410-\u042f]", "\\p{Lu}", "\\p{Lower}", "k", "\u00ff"};

    static String show(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            b.append(c < 0x7f ? String.valueOf(c) : "\\u" + hex(c));
        }
        return b.toString();
    }

    static String hex(int c) {
        return Integer.toHexString(c);
    }

    static String text(int[] range) {
        StringBuilder b = new StringBuilder();
        for (int c = range[0]; c <= range[1]; c++) {
            b.append((char) c);
        }
        return b.toString();
    }

    /** The runs of code points (by index into the range) where the pattern matches. */
    static String runs(Pattern p, int[] range) {
        Matcher m = p.matcher(text(range));
        StringBuilder b = new StringBuilder();
        int runStart = -1;
        int runEnd = -2;
        while (m.find()) {
            if (m.end() == m.start()) {
                // An empty match (\b): report its position.
                b.append(' ').append('@').append(hex(range[0] + m.start()));
                continue;
            }
            int at = m.start();
            if (at == runEnd + 1) {
                runEnd = at;
            } else {
                if (runStart >= 0) {
                    b.append(' ').append(hex(range[0] + runStart)).append(runStart == runEnd ? "" : "-" + hex(range[0] + runEnd));
                }
                runStart = at;
                runEnd = at;
            }
        }
        if (runStart >= 0) {
            b.append(' ').append(hex(range[0] + runStart)).append(runStart == runEnd ? "" : "-" + hex(range[0] + runEnd));
        }
        return b.toString();
    }

    static void classes() {
        for (int i = 0; i < CLASSES.length; i++) {
            Pattern p = Pattern.compile(CLASSES[i]);
            StringBuilder b = new StringBuilder(CLASSES[i] + ":");
            for (int r = 0; r < RANGES.length; r++) {
                String found = runs(p, RANGES[r]);
                if (found.length() > 0) {
                    b.append(" {").append(found.substring(1)).append('}');
                }
            }
            System.out.println(b);
        }
    }

    static void caseless() {
        int[] flags = {Pattern.CASE_INSENSITIVE, Pattern.CASE_INSENSITIVE | Pattern.UNICODE_CASE};
        for (int i = 0; i < CASELESS.length; i++) {
            for (int f = 0; f < flags.length; f++) {
                Pattern p = Pattern.compile(CASELESS[i], flags[f]);
                StringBuilder b = new StringBuilder(show(CASELESS[i]) + " flags " + flags[f] + ":");
                for (int r = 0; r < RANGES.length; r++) {
                    b.append(runs(p, RANGES[r]));
                }
                System.out.println(b);
            }
        }
        // Every letter of the Latin, Greek and Cyrillic ranges against its own text without
        // regard to case: which characters of its range it matches.
        int[][] letters = {{0x41, 0x5a}, {0xc0, 0xde}, {0x100, 0x17f}, {0x391, 0x3a9}, {0x410, 0x42f}};
        for (int l = 0; l < letters.length; l++) {
            StringBuilder ascii = new StringBuilder("letters " + hex(letters[l][0]) + ":");
            StringBuilder unicode = new StringBuilder("letters " + hex(letters[l][0]) + " unicode:");
            for (int c = letters[l][0]; c <= letters[l][1]; c++) {
                String self = String.valueOf((char) c);
                Matcher a = Pattern.compile(Pattern.quote(self), Pattern.CASE_INSENSITIVE).matcher("");
                Matcher u = Pattern.compile(self, Pattern.CASE_INSENSITIVE | Pattern.UNICODE_CASE).matcher("");
                int[][] around = {{0, 0x17f}, {0x380, 0x3ce}, {0x400, 0x486}};
                for (int r = 0; r < around.length; r++) {
                    String t = text(around[r]);
                    a.reset(t);
                    while (a.find()) {
                        if (around[r][0] + a.start() != c) {
                            ascii.append(' ').append(hex(c)).append('~').append(hex(around[r][0] + a.start()));
                        }
                    }
                    u.reset(t);
                    while (u.find()) {
                        if (around[r][0] + u.start() != c) {
                            unicode.append(' ').append(hex(c)).append('~').append(hex(around[r][0] + u.start()));
                        }
                    }
                }
            }
            System.out.println(ascii);
            System.out.println(unicode);
        }
        System.out.println("back-reference: " + Pattern.compile("(\u00e9)\\1", Pattern.CASE_INSENSITIVE).matcher("\u00e9\u00c9").matches()
            + " " + Pattern.compile("(\u00e9)\\1", Pattern.CASE_INSENSITIVE | Pattern.UNICODE_CASE).matcher("\u00e9\u00c9").matches()
            + " " + Pattern.compile("(a)\\1", Pattern.CASE_INSENSITIVE).matcher("aA").matches());
    }

    static void blocks() {
        int[] samples = {0, 0x7f, 0x80, 0xff, 0x100, 0x24f, 0x370, 0x3ff, 0x400, 0x4ff, 0x500, 0x0e00, 0x1f00, 0x2000,
            0x20d0, 0x2190, 0x3040, 0x4e00, 0xac00, 0xd800, 0xdc00, 0xe000, 0xff00, 0xfff0, 0xffff, 0x10000,
            0x1d400, 0x20000, 0xe0000, 0x10ffff};
        StringBuilder b = new StringBuilder("of:");
        for (int i = 0; i < samples.length; i++) {
            b.append(' ').append(hex(samples[i])).append('=').append(Character.UnicodeBlock.of(samples[i]));
        }
        System.out.println(b);
        System.out.println("of(char): " + Character.UnicodeBlock.of('a') + " " + Character.UnicodeBlock.of('\u03a9'));
        String[] names = {"Basic Latin", "BasicLatin", "BASIC_LATIN", "basic_latin", "Greek", "Greek and Coptic",
            "GreekandCoptic", "Latin-1 Supplement", "LATIN_1_SUPPLEMENT", "Combining Marks for Symbols",
            "Combining Diacritical Marks for Symbols", "CombiningMarksforSymbols", "COMBINING_MARKS_FOR_SYMBOLS",
            "Cyrillic Supplementary", "CYRILLIC_SUPPLEMENTARY", "Halfwidth and Fullwidth Forms", "Latin1Supplement",
            "Nonsense", "", "GREEK_AND_COPTIC"};
        for (int i = 0; i < names.length; i++) {
            try {
                Character.UnicodeBlock block = Character.UnicodeBlock.forName(names[i]);
                System.out.println("forName(" + names[i] + ") = " + block);
            } catch (IllegalArgumentException e) {
                System.out.println("forName(" + names[i] + "): IllegalArgumentException");
            }
        }
        System.out.println(Character.UnicodeBlock.GREEK + " " + Character.UnicodeBlock.CYRILLIC_SUPPLEMENTARY + " "
            + Character.UnicodeBlock.SURROGATES_AREA + " " + Character.UnicodeBlock.MATHEMATICAL_ALPHANUMERIC_SYMBOLS + " "
            + Character.UnicodeBlock.GREEK.equals(Character.UnicodeBlock.forName("greek")));
        int[] bad = {-1, 0x110000};
        for (int i = 0; i < bad.length; i++) {
            try {
                System.out.println(Character.UnicodeBlock.of(bad[i]));
            } catch (IllegalArgumentException e) {
                System.out.println("of(" + bad[i] + "): IllegalArgumentException");
            }
        }
        try {
            Character.UnicodeBlock.forName(null);
        } catch (NullPointerException e) {
            System.out.println("forName(null): NullPointerException");
        }
    }

    /** Supplementary characters: Deseret letters and mathematical letters, read as one code point each. */
    static void supplementary() {
        StringBuilder text = new StringBuilder();
        int[] points = {0x10400, 0x10401, 0x10427, 0x10428, 0x10429, 0x1044f, 0x1d400, 0x1d41a, 0x1d7ce, 0x20000, 0x41};
        for (int i = 0; i < points.length; i++) {
            text.append(Character.toChars(points[i]));
        }
        String all = text.toString();
        String[] patterns = {"\\p{Lu}", "\\p{Ll}", "\\p{L}", "\\p{Nd}", "\\p{Lo}", "\\p{InDeseret}",
            "\\p{InMathematicalAlphanumericSymbols}", "\\p{javaLowerCase}", "\\p{javaDigit}", ".", "\\w", "\\W",
            "[\\x00-\\uffff]", "[^a]", "(?iu)\\ud801\\udc00", "(?i)\\ud801\\udc00", "(?iu)[\\ud801\\udc00-\\ud801\\udc05]"};
        for (int i = 0; i < patterns.length; i++) {
            String regex = patterns[i];
            Matcher m = Pattern.compile(regex).matcher(all);
            StringBuilder b = new StringBuilder(show(regex) + ":");
            while (m.find()) {
                b.append(' ').append(hex(all.codePointAt(m.start()))).append('@').append(m.start()).append('-').append(m.end());
            }
            System.out.println(b);
        }
    }

    public static void main(String[] args) {
        classes();
        supplementary();
        caseless();
        blocks();
    }
}
