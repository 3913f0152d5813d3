import java.util.*;

// Character's code-point API and the int classifications, String and the builders' code
// point methods, supplementary characters in the 4.0 data (Deseret case pairs, Osmanya
// and mathematical digits, Aegean numbers, CJK extension B, tags, private use), Unicode
// blocks, String's code-point and charset constructors, case-insensitive order, locale
// case mapping, and wrapper statics. Only characters whose properties Unicode has kept
// since 4.0 are asked about.
public class CodePoints {
    static String hex(int c) {
        return Integer.toHexString(c);
    }

    static String show(CharSequence s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            b.append(c >= 32 && c < 127 ? String.valueOf(c) : "\\u" + hex(c));
        }
        return b.toString();
    }

    static final int[] POINTS = {0, 9, 10, 32, 48, 57, 65, 97, 0x7f, 0x9f, 0xa0, 0xb5, 0xdf, 0x130, 0x3a3, 0x5d0, 0x660,
        0x1c5, 0x2028, 0xad, 0xd800, 0xdfff, 0xe000, 0xfeff, 0xffff, 0x10000, 0x10107, 0x10133, 0x10320,
        0x10341, 0x10400, 0x10427, 0x10428, 0x1044f, 0x104a0, 0x104a9, 0x1d400, 0x1d41a, 0x1d7ce, 0x1d7ff, 0x1d165,
        0x1d173, 0x20000, 0x2a6d6, 0xe0001, 0xe0020, 0xe0100, 0xf0000, 0x10fffd, 0x10ffff, 0x110000, -1};

    static void classifications() {
        for (int c : POINTS) {
            StringBuilder b = new StringBuilder(hex(c)).append(':');
            b.append(" type ").append(Character.getType(c));
            b.append(" def ").append(Character.isDefined(c) ? 1 : 0);
            b.append(" L ").append(Character.isLetter(c) ? 1 : 0);
            b.append(" D ").append(Character.isDigit(c) ? 1 : 0);
            b.append(" LD ").append(Character.isLetterOrDigit(c) ? 1 : 0);
            b.append(" lo ").append(Character.isLowerCase(c) ? 1 : 0);
            b.append(" up ").append(Character.isUpperCase(c) ? 1 : 0);
            b.append(" ti ").append(Character.isTitleCase(c) ? 1 : 0);
            b.append(" sp ").append(Character.isSpaceChar(c) ? 1 : 0);
            b.append(" ws ").append(Character.isWhitespace(c) ? 1 : 0);
            b.append(" ctl ").append(Character.isISOControl(c) ? 1 : 0);
            b.append(" ign ").append(Character.isIdentifierIgnorable(c) ? 1 : 0);
            b.append(" js ").append(Character.isJavaIdentifierStart(c) ? 1 : 0);
            b.append(" jp ").append(Character.isJavaIdentifierPart(c) ? 1 : 0);
            b.append(" us ").append(Character.isUnicodeIdentifierStart(c) ? 1 : 0);
            b.append(" up ").append(Character.isUnicodeIdentifierPart(c) ? 1 : 0);
            b.append(" mir ").append(Character.isMirrored(c) ? 1 : 0);
            b.append(" dir ").append(Character.getDirectionality(c));
            b.append(" U ").append(hex(Character.toUpperCase(c)));
            b.append(" l ").append(hex(Character.toLowerCase(c)));
            b.append(" T ").append(hex(Character.toTitleCase(c)));
            b.append(" num ").append(Character.getNumericValue(c));
            b.append(" d10 ").append(Character.digit(c, 10)).append(" d2 ").append(Character.digit(c, 2));
            b.append(" valid ").append(Character.isValidCodePoint(c) ? 1 : 0);
            b.append(" supp ").append(Character.isSupplementaryCodePoint(c) ? 1 : 0);
            if (Character.isValidCodePoint(c)) {
                b.append(" count ").append(Character.charCount(c)).append(" chars ").append(show(new String(Character.toChars(c))));
                Character.UnicodeBlock block = Character.UnicodeBlock.of(c);
                b.append(" block ").append(block);
            }
            System.out.println(b);
        }
    }

    static void sequences() {
        String s = "a\ud801\udc00b\ud800x\udc00\ud835\udc00";
        char[] a = s.toCharArray();
        StringBuilder b = new StringBuilder("at:");
        for (int i = 0; i < s.length(); i++) {
            b.append(' ').append(hex(s.codePointAt(i))).append('/').append(hex(Character.codePointAt(a, i)));
        }
        b.append(" before:");
        for (int i = 1; i <= s.length(); i++) {
            b.append(' ').append(hex(s.codePointBefore(i))).append('/').append(hex(Character.codePointBefore(a, i)));
        }
        System.out.println(b);
        System.out.println("count " + s.codePointCount(0, s.length()) + " " + Character.codePointCount(a, 1, 5) + " "
                + Character.codePointCount(s, 2, 8) + " limit " + hex(Character.codePointAt(a, 1, 2)) + " start "
                + hex(Character.codePointBefore(a, 3, 2)));
        b.setLength(0);
        for (int i = 0; i <= s.length(); i++) {
            for (int off = -3; off <= 3; off++) {
                try {
                    b.append(s.offsetByCodePoints(i, off)).append(' ');
                } catch (IndexOutOfBoundsException e) {
                    b.append("x ");
                }
            }
            b.append("| ");
        }
        System.out.println("offsets " + b);
        b.setLength(0);
        for (int off = -2; off <= 4; off++) {
            try {
                b.append(Character.offsetByCodePoints(a, 1, 6, 3, off)).append(' ');
            } catch (IndexOutOfBoundsException e) {
                b.append("x ");
            }
        }
        System.out.println("array offsets " + b);
        char[] dst = new char[3];
        System.out.println("toChars " + Character.toChars(0x1d11e, dst, 1) + " " + hex(dst[1]) + " " + hex(dst[2]) + " "
                + Character.toChars('q', dst, 0) + " " + dst[0] + " pair " + Character.isSurrogatePair(dst[1], dst[2])
                + " " + hex(Character.toCodePoint(dst[1], dst[2])));
        String[] bad = {"codePointAt -1", "codePointBefore 0", "toChars -1", "toChars 110000", "count 3 2"};
        for (String what : bad) {
            try {
                if (what.startsWith("codePointAt")) {
                    s.codePointAt(-1);
                } else if (what.startsWith("codePointBefore")) {
                    Character.codePointBefore(a, 0);
                } else if (what.equals("toChars -1")) {
                    Character.toChars(-1);
                } else if (what.startsWith("toChars")) {
                    Character.toChars(0x110000);
                } else {
                    s.codePointCount(3, 2);
                }
                System.out.println(what + ": no exception");
            } catch (RuntimeException e) {
                System.out.println(what + ": " + (e instanceof IndexOutOfBoundsException ? "IndexOutOfBoundsException"
                        : e.getClass().getName()));
            }
        }

        StringBuilder sb = new StringBuilder(s);
        StringBuffer sf = new StringBuffer((CharSequence) s);
        System.out.println("builder " + hex(sb.codePointAt(1)) + " " + hex(sb.codePointBefore(3)) + " "
                + sb.codePointCount(0, sb.length()) + " " + sb.offsetByCodePoints(0, 3) + " buffer " + hex(sf.codePointAt(8))
                + " " + sf.codePointCount(1, 9) + " " + sf.offsetByCodePoints(9, -2));
        System.out.println("reversed " + show(sb.reverse()) + " " + show(new StringBuffer("\udc00\ud800ab\ud800\udc00").reverse()));
        sb.setLength(0);
        sb.appendCodePoint(0x10400).append("xyz").insert(1, "0123456789", 3, 6).insert(0, (CharSequence) null, 1, 3);
        System.out.println("insert " + show(sb) + " " + new StringBuilder((CharSequence) "seq").append(new StringBuffer("!")));
    }

    static void blocks() {
        String[] names = {"BASIC_LATIN", "Basic Latin", "BasicLatin", "basic latin", "GREEK", "Greek and Coptic",
            "CYRILLIC_SUPPLEMENTARY", "Cyrillic Supplementary", "COMBINING_MARKS_FOR_SYMBOLS",
            "Combining Diacritical Marks for Symbols", "SURROGATES_AREA", "High Surrogates", "Deseret",
            "MATHEMATICAL_ALPHANUMERIC_SYMBOLS", "Supplementary Private Use Area-B", "No Such Block"};
        for (String n : names) {
            try {
                System.out.println(n + " -> " + Character.UnicodeBlock.forName(n));
            } catch (IllegalArgumentException e) {
                System.out.println(n + " -> IllegalArgumentException");
            }
        }
        int[] points = {0x41, 0x370, 0x500, 0x20d0, 0xd800, 0xdb80, 0xdc00, 0xf8ff, 0xfff0, 0xffff, 0x100ff, 0x10400,
            0x2f800, 0xe01ef, 0x10ffff};
        StringBuilder b = new StringBuilder("of:");
        for (int p : points) {
            b.append(' ').append(Character.UnicodeBlock.of(p));
        }
        System.out.println(b + " " + Character.UnicodeBlock.of('a') + " same "
                + (Character.UnicodeBlock.of(0x42) == Character.UnicodeBlock.BASIC_LATIN));
        try {
            Character.UnicodeBlock.of(0x110000);
        } catch (IllegalArgumentException e) {
            System.out.println("of beyond: IllegalArgumentException");
        }
    }

    static void strings() throws Exception {
        int[] cps = {0x48, 0x10400, 0x69, 0x1d11e};
        String s = new String(cps, 1, 3);
        System.out.println("from code points " + show(s) + " " + s.length());
        try {
            new String(new int[] {0x110000}, 0, 1);
        } catch (IllegalArgumentException e) {
            System.out.println("bad code point: IllegalArgumentException");
        }
        byte[] utf8 = "h\u00e9llo \u20ac \ud801\udc00".getBytes("UTF-8");
        System.out.println("decoded " + show(new String(utf8, "UTF-8")) + " " + show(new String(utf8, 1, 3, "utf8")) + " "
                + show(new String(utf8, "ISO-8859-1").substring(0, 4)) + " " + show(new String(utf8, "US-ASCII").substring(0, 4)));
        try {
            new String(utf8, "NO-SUCH-CHARSET");
        } catch (java.io.UnsupportedEncodingException e) {
            System.out.println("unsupported " + e.getMessage());
        }
        List<String> words = new ArrayList<String>(Arrays.asList("beta", "Alpha", "alpha", "Gamma", "BETA", "delta"));
        Collections.sort(words, String.CASE_INSENSITIVE_ORDER);
        System.out.println("sorted " + words + " " + String.CASE_INSENSITIVE_ORDER.compare("abc", "ABD") + " "
                + ("Title".compareToIgnoreCase("TITLE")));
        System.out.println("case " + "Title I".toUpperCase(Locale.ENGLISH) + " " + "TITLE I".toLowerCase(Locale.US) + " "
                + show("title i".toUpperCase(new Locale("tr"))) + " " + show("TITLE I".toLowerCase(new Locale("tr"))));
        System.out.println("contains " + "haystack".contains("st") + " " + "haystack".contains(new StringBuilder("sx"))
                + " replace " + "a.b.c".replace(".", "::") + " " + "aaa".replace("aa", "b") + " " + "abc".replace("", "-")
                + " contentEquals " + "abc".contentEquals(new StringBuffer("abc")) + " " + "abc".contentEquals("abd")
                + " empty " + "".isEmpty() + " region " + "Hello".regionMatches(true, 1, "XELL", 1, 3));
        System.out.println("valueOf " + String.valueOf(new char[] {'a', 'b', 'c'}, 1, 2) + " "
                + String.copyValueOf(new char[] {'x', 'y'}) + " " + String.valueOf(2.5f) + " " + String.valueOf('c')
                + " intern " + (new String("interned") .intern() == "interned"));
    }

    static void wrappers() {
        System.out.println("Float " + new Float(0.1) + " " + new Float("2.5e3") + " " + new Float(1e40) + " "
                + Float.valueOf("-0").equals(new Float(-0.0)));
        System.setProperty("test.int", "0x1F");
        System.setProperty("test.long", "-077");
        System.setProperty("test.bad", "12z");
        System.out.println("getInteger " + Integer.getInteger("test.int") + " " + Integer.getInteger("test.bad") + " "
                + Integer.getInteger("test.none", 5) + " " + Integer.getInteger("test.bad", Integer.valueOf(6)) + " "
                + Integer.getInteger(null) + " getLong " + Long.getLong("test.long") + " " + Long.getLong("test.none", 7L)
                + " getBoolean " + Boolean.getBoolean("test.none"));
        int[] ints = {0, 1, -1, 7, 0x80000000, 0x7fffffff, 0x12345678, 256};
        for (int i : ints) {
            System.out.println(i + ": " + Integer.highestOneBit(i) + " " + Integer.lowestOneBit(i) + " "
                    + Integer.numberOfLeadingZeros(i) + " " + Integer.numberOfTrailingZeros(i) + " " + Integer.bitCount(i) + " "
                    + Integer.reverse(i) + " " + Integer.reverseBytes(i) + " " + Integer.rotateLeft(i, 5) + " "
                    + Integer.rotateRight(i, 33) + " " + Integer.signum(i) + " " + Integer.toHexString(i) + " "
                    + Integer.toOctalString(i) + " " + Integer.toBinaryString(i) + " " + Long.bitCount((long) i << 7) + " "
                    + Long.numberOfLeadingZeros(i) + " " + Long.reverse(i) + " " + Long.highestOneBit(i) + " "
                    + Short.reverseBytes((short) i) + " " + (int) Character.reverseBytes((char) i));
        }
        System.out.println(Double.toHexString(1.0) + " " + Double.toHexString(-0.1) + " " + Double.toHexString(Double.MIN_VALUE)
                + " " + Float.toHexString(3.0f) + " " + Float.toHexString(Float.MIN_VALUE) + " " + Double.MIN_NORMAL + " "
                + Float.MIN_NORMAL + " " + Double.MAX_EXPONENT + " " + Float.MIN_EXPONENT);
        System.out.println(new StringIndexOutOfBoundsException(7).getMessage() + " "
                + new ClassNotFoundException("c", new Error("why")).getException().getMessage());
    }

    public static void main(String[] args) throws Exception {
        classifications();
        sequences();
        blocks();
        strings();
        wrappers();
    }
}
