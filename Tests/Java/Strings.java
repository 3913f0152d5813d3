/** The String API, compared with the host JDK. */
public class Strings {
    /** Prints label and value, characters outside ASCII as backslash-u escapes (output encodings differ). */
    static void show(String label, Object value) {
        String text = label + ": " + value;
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < 128) {
                out.append(c);
            } else {
                String hex = Integer.toHexString(c);
                out.append("\\u");
                for (int pad = hex.length(); pad < 4; pad++) {
                    out.append('0');
                }
                out.append(hex);
            }
        }
        System.out.println(out);
    }

    static String list(String[] parts) {
        StringBuilder b = new StringBuilder("[");
        for (int i = 0; i < parts.length; i++) {
            if (i > 0) {
                b.append('|');
            }
            b.append('<').append(parts[i]).append('>');
        }
        return b.append("] ").append(parts.length).toString();
    }

    static void expectFailure(String label, Runnable r) {
        try {
            r.run();
            show(label, "no exception");
        } catch (StringIndexOutOfBoundsException e) {
            show(label, "StringIndexOutOfBoundsException");
        } catch (IndexOutOfBoundsException e) {
            show(label, "IndexOutOfBoundsException");
        } catch (NullPointerException e) {
            show(label, "NullPointerException");
        }
    }

    static void concatenation() {
        String a = "alpha";
        String b = "beta";
        show("concat", a.concat(b));
        show("concat empty", a.concat("") == a);
        show("plus", a + '-' + b + 1 + 2 + (1 + 2) + 1.5f + 2.25 + 10L + true + null);
        String s = null;
        show("plus null", "x" + s);
        char[] chars = {'c', 'h'};
        show("plus char array via valueOf", "x" + String.valueOf(chars));
        show("plus object", "x" + new StringBuilder("sb"));
        String built = "";
        for (int i = 0; i < 5; i++) {
            built += i;
        }
        show("loop plus", built);
    }

    static void substrings() {
        String s = "Hello, World";
        show("substring(7)", s.substring(7));
        show("substring(0,5)", s.substring(0, 5));
        show("substring(12)", "[" + s.substring(12) + "]");
        show("substring(3,3)", "[" + s.substring(3, 3) + "]");
        show("subSequence", s.subSequence(1, 4));
        expectFailure("substring(-1)", new Runnable() {
            public void run() { "abc".substring(-1); }
        });
        expectFailure("substring(2,1)", new Runnable() {
            public void run() { "abc".substring(2, 1); }
        });
        expectFailure("substring(0,4)", new Runnable() {
            public void run() { "abc".substring(0, 4); }
        });
        expectFailure("charAt(3)", new Runnable() {
            public void run() { "abc".charAt(3); }
        });
        expectFailure("charAt(-1)", new Runnable() {
            public void run() { "abc".charAt(-1); }
        });
    }

    static void searching() {
        String s = "abracadabra";
        show("indexOf(a)", s.indexOf('a'));
        show("indexOf(a,1)", s.indexOf('a', 1));
        show("indexOf(a,-5)", s.indexOf('a', -5));
        show("indexOf(a,100)", s.indexOf('a', 100));
        show("indexOf(z)", s.indexOf('z'));
        show("indexOf(bra)", s.indexOf("bra"));
        show("indexOf(bra,2)", s.indexOf("bra", 2));
        show("indexOf(empty)", s.indexOf(""));
        show("indexOf(empty,5)", s.indexOf("", 5));
        show("indexOf(abracadabrax)", s.indexOf("abracadabrax"));
        show("lastIndexOf(a)", s.lastIndexOf('a'));
        show("lastIndexOf(a,9)", s.lastIndexOf('a', 9));
        show("lastIndexOf(a,-1)", s.lastIndexOf('a', -1));
        show("lastIndexOf(a,100)", s.lastIndexOf('a', 100));
        show("lastIndexOf(bra)", s.lastIndexOf("bra"));
        show("lastIndexOf(bra,7)", s.lastIndexOf("bra", 7));
        show("lastIndexOf(empty)", s.lastIndexOf(""));
        show("lastIndexOf(empty,3)", s.lastIndexOf("", 3));
        show("contains(cad)", s.contains("cad"));
        show("contains(dab)", s.contains(new StringBuilder("dab")));
        show("contains(xyz)", s.contains("xyz"));
        show("startsWith(abra)", s.startsWith("abra"));
        show("startsWith(bra,1)", s.startsWith("bra", 1));
        show("startsWith(bra,-1)", s.startsWith("bra", -1));
        show("startsWith(empty)", s.startsWith(""));
        show("endsWith(abra)", s.endsWith("abra"));
        show("endsWith(cad)", s.endsWith("cad"));
        show("endsWith(empty)", s.endsWith(""));
        show("regionMatches", s.regionMatches(1, "xbrax", 1, 3));
        show("regionMatches ignore case", s.regionMatches(true, 0, "ABRA", 0, 4));
        show("regionMatches case", s.regionMatches(false, 0, "ABRA", 0, 4));
        show("regionMatches out", s.regionMatches(9, "bra", 0, 3));
    }

    static void comparing() {
        String[] words = {"apple", "Apple", "apples", "banana", "", "APPLE", "b", "a\u00e9", "a\u00c9"};
        for (int i = 0; i < words.length; i++) {
            StringBuilder line = new StringBuilder();
            for (int j = 0; j < words.length; j++) {
                int c = words[i].compareTo(words[j]);
                int ci = words[i].compareToIgnoreCase(words[j]);
                line.append(c).append('/').append(ci).append(' ');
            }
            show("compare " + words[i], line);
        }
        show("equals", "abc".equals("abc"));
        show("equals new", "abc".equals(new String("abc")));
        show("equals other case", "abc".equals("ABC"));
        show("equals null", "abc".equals(null));
        show("equals builder", "abc".equals(new StringBuilder("abc")));
        show("equalsIgnoreCase", "abc".equalsIgnoreCase("AbC"));
        show("equalsIgnoreCase longer", "abc".equalsIgnoreCase("AbCd"));
        show("equalsIgnoreCase null", "abc".equalsIgnoreCase(null));
        show("equalsIgnoreCase latin1", "\u00e9t\u00e9".equalsIgnoreCase("\u00c9T\u00c9"));
        show("contentEquals", "abc".contentEquals(new StringBuffer("abc")));
        show("== literal", "abc" == "abc");
        show("== constant expression", "ab" + "c" == "abc");
        String c = "c";
        show("== computed", ("ab" + c) == "abc");
        show("intern", ("ab" + c).intern() == "abc");
        show("intern new", new String("xyz").intern() == "xyz");
        show("isEmpty", "".isEmpty() + " " + " ".isEmpty());
    }

    static void caseMapping() {
        String s = "Hello World 123 \u00e0\u00e9\u00ee\u00f5\u00fc \u00c0\u00c9\u00ce\u00d5\u00dc \u00ff";
        show("upper", s.toUpperCase());
        show("lower", s.toLowerCase());
        show("upper same", "ABC".toUpperCase() == "ABC");
        show("lower same", "abc".toLowerCase() == "abc");
        show("greek upper", "\u03b1\u03b2\u03b3".toUpperCase().equals("\u0391\u0392\u0393"));
        show("greek lower", "\u0391\u0392\u0393".toLowerCase().equals("\u03b1\u03b2\u03b3"));
        show("cyrillic upper", "\u0434\u043e\u043c".toUpperCase().equals("\u0414\u041e\u041c"));
    }

    static void trimming() {
        show("trim", "[" + "  padded \t\n".trim() + "]");
        show("trim controls", "[" + "\u0001\u0000x y\u001f".trim() + "]");
        show("trim all blank", "[" + " \t ".trim() + "]");
        show("trim nothing", "abc".trim() == "abc");
        show("trim nbsp kept", "[" + "\u00a0x\u00a0".trim().length() + "]");
    }

    static void splitting() {
        show("split comma", list("a,b,,c,,".split(",")));
        show("split comma -1", list("a,b,,c,,".split(",", -1)));
        show("split comma 2", list("a,b,,c,,".split(",", 2)));
        show("split comma 1", list("a,b,,c,,".split(",", 1)));
        show("split leading", list(",a,b".split(",")));
        show("split none", list("abc".split(",")));
        show("split empty", list("".split(",")));
        show("split only separators", list(",,,".split(",")));
        show("split word", list("oneANDtwoANDthree".split("AND")));
        show("split escaped dot", list("1.2.3".split("\\.")));
        show("split escaped pipe", list("x|y|z".split("\\|")));
        show("split space", list("the quick  brown fox".split(" ")));
        show("split spaces", list("the quick  brown\tfox ".split("\\s+")));
        show("split class", list("a1b22c333d".split("[0-9]+")));
        show("split alternatives", list("a, b;c".split(",\\s*|;")));
        show("split regex limit", list("k = v = w".split("\\s*=\\s*", 2)));
        show("split regex keep trailing", list("a1b2".split("\\d", -1)));
        show("split look-around", list("camelCaseText".split("(?=[A-Z])")));
        show("split dot any", list("ab".split(".")));
        show("split bad", splitError("("));
    }

    static String splitError(String regex) {
        try {
            return list("x".split(regex));
        } catch (java.util.regex.PatternSyntaxException e) {
            return "PatternSyntaxException " + e.getDescription();
        }
    }

    static void replacing() {
        show("replace char", "banana".replace('a', 'o'));
        show("replace char none", "banana".replace('x', 'o') == "banana" ? "same" : "copy");
        show("replace seq", "banana".replace("an", "AN"));
        show("replace seq longer", "aaa".replace("a", "bb"));
        show("replace seq delete", "banana".replace("a", ""));
        show("replace empty", "abc".replace("", "-"));
        show("replace overlapping", "aaaa".replace("aa", "b"));
    }

    static void valueOfPrimitives() {
        show("valueOf boolean", String.valueOf(true) + String.valueOf(false));
        show("valueOf char", String.valueOf('Q'));
        show("valueOf int", String.valueOf(Integer.MIN_VALUE) + " " + String.valueOf(0) + " " + String.valueOf(42));
        show("valueOf long", String.valueOf(Long.MIN_VALUE) + " " + String.valueOf(123456789012345L));
        show("valueOf float", String.valueOf(1.5f) + " " + String.valueOf(-0.0f) + " " + String.valueOf(1e10f)
                + " " + String.valueOf(Float.NaN) + " " + String.valueOf(Float.NEGATIVE_INFINITY)
                + " " + String.valueOf(0.001f) + " " + String.valueOf(1.0E-4f) + " " + String.valueOf(100.0f));
        show("valueOf double", String.valueOf(0.1) + " " + String.valueOf(-2.5e-300) + " " + String.valueOf(1e7)
                + " " + String.valueOf(1234567.0) + " " + String.valueOf(Double.MAX_VALUE)
                + " " + String.valueOf(Double.MIN_VALUE) + " " + String.valueOf(Double.POSITIVE_INFINITY));
        show("valueOf short", String.valueOf((short) -32768));
        show("valueOf byte", String.valueOf((byte) -1));
        show("valueOf Object", String.valueOf((Object) null) + " " + String.valueOf((Object) "s"));
        char[] chars = {'a', 'b', 'c', 'd'};
        show("valueOf char[]", String.valueOf(chars));
        show("valueOf char[] range", String.valueOf(chars, 1, 2));
        show("copyValueOf", String.copyValueOf(chars, 2, 2));
    }

    static void characters() {
        String s = "h\u00e9llo\u4e16";
        char[] chars = s.toCharArray();
        StringBuilder codes = new StringBuilder();
        for (int i = 0; i < chars.length; i++) {
            codes.append((int) chars[i]).append(' ');
            if (chars[i] != s.charAt(i)) {
                codes.append("MISMATCH ");
            }
        }
        show("toCharArray", codes);
        chars[0] = 'H';
        show("toCharArray is a copy", s);
        show("new String(chars)", new String(chars));
        show("new String(chars, 1, 3)", new String(chars, 1, 3));
        char[] dst = new char[6];
        "abcdef".getChars(2, 5, dst, 1);
        show("getChars", (int) dst[0] + " " + new String(dst, 1, 3) + " " + (int) dst[4]);
        byte[] bytes = "ABC".getBytes();
        show("getBytes", bytes.length + " " + bytes[0] + " " + bytes[2]);
        show("new String(bytes)", new String(new byte[] {72, 105, 33}));
        show("length", s.length());
    }

    static void hashing() {
        String[] samples = {"", "a", "abc", "Hello, World", "\u00e9\u4e16\uffff", "polygenelubricants",
                "The quick brown fox jumps over the lazy dog"};
        for (int i = 0; i < samples.length; i++) {
            show("hashCode " + i, samples[i].hashCode());
        }
        show("hashCode equal strings", "abc".hashCode() == new String("abc").hashCode());
    }

    /** The same texts as literals and as strings built from characters. */
    static void mixedForms() {
        String[] literals = {"caf\u00e9", "\u4e16\u754c!", "plain", "", "\u00e9t\u00e9 \u00e0 Paris"};
        for (int i = 0; i < literals.length; i++) {
            String literal = literals[i];
            String built = new String(literal.toCharArray());
            String concatenated = new StringBuilder().append(literal).toString();
            show("forms " + i, literal.equals(built) + " " + built.equals(literal) + " " + literal.equals(concatenated)
                    + " " + (literal.hashCode() == built.hashCode()) + " " + literal.compareTo(built) + " "
                    + built.compareTo(literal) + " " + literal.equalsIgnoreCase(built.toUpperCase()) + " "
                    + built.intern().equals(literal) + " " + (built.intern() == literal) + " " + literal.length());
            if (literal.length() > 2) {
                show("forms search " + i, built.indexOf(literal.substring(1)) + " " + literal.indexOf(built.substring(1))
                        + " " + literal.lastIndexOf(literal.charAt(1)) + " " + built.indexOf(literal.charAt(2))
                        + " " + literal.regionMatches(1, built, 1, 2) + " " + built.startsWith(literal.substring(0, 2))
                        + " " + literal.endsWith(built.substring(2)) + " " + literal.concat(built).length()
                        + " " + literal.replace(literal.charAt(1), '#') + " " + built.trim().equals(literal.trim()));
            }
        }
        String text = "na\u00efve \u00fcber";
        show("forms substring", text.substring(2, 6) + " " + text.substring(6).toUpperCase() + " "
                + text.substring(2, 6).equals(new String(new char[] {'\u00ef', 'v', 'e', ' '})));
        show("forms compare", "\u00e9".compareTo("e") + " " + "e".compareTo("\u00e9") + " "
                + "\u4e16".compareTo("\u00e9") + " " + "\uffff".compareTo("\u0000"));
        StringBuilder longText = new StringBuilder();
        for (int i = 0; i < 300; i++) {
            longText.append((char) ('a' + i % 26)).append(i % 7 == 0 ? "\u00e9" : "");
        }
        String big = longText.toString();
        show("forms long", big.length() + " " + big.hashCode() + " " + big.indexOf("\u00e9z") + " "
                + big.lastIndexOf("a\u00e9") + " " + big.toUpperCase().hashCode());
    }

    static void codePoints() {
        String s = "a\ud834\udd1eb\ud800";
        show("codePointAt", s.codePointAt(0) + " " + s.codePointAt(1) + " " + s.codePointAt(2) + " " + s.codePointAt(4));
        show("codePointBefore", s.codePointBefore(3) + " " + s.codePointBefore(2) + " " + s.codePointBefore(5));
        show("codePointCount", s.codePointCount(0, s.length()) + " " + s.codePointCount(2, 4));
        char[] pair = Character.toChars(0x1d11e);
        show("toChars", pair.length + " " + (int) pair[0] + " " + (int) pair[1] + " " + Character.toChars(65).length);
        show("surrogates", Character.isHighSurrogate('\ud834') + " " + Character.isLowSurrogate('\ud834') + " "
                + Character.isSurrogatePair('\ud834', '\udd1e') + " " + Character.toCodePoint('\ud834', '\udd1e') + " "
                + Character.charCount(0x1d11e) + " " + Character.isValidCodePoint(0x110000) + " "
                + Character.isSupplementaryCodePoint(0xffff));
        show("contentEquals sequence", "abc".contentEquals(new StringBuilder("abc")) + " "
                + "abc".contentEquals((CharSequence) "abd") + " " + "abc".contentEquals((CharSequence) "ab"));
    }

    public static void main(String[] args) {
        codePoints();
        mixedForms();
        concatenation();
        substrings();
        searching();
        comparing();
        caseMapping();
        trimming();
        splitting();
        replacing();
        valueOfPrimitives();
        characters();
        hashing();
    }
}
