import java.text.CollationElementIterator;
import java.text.CollationKey;
import java.text.Collator;
import java.text.ParseException;
import java.text.RuleBasedCollator;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.Random;

/**
 * Collator and RuleBasedCollator: the order of the root and English collator at each
 * strength (Latin-1, accents, case, ignorable spaces and hyphens), collation keys, element
 * iterators, decomposition, tailored and hand-written rules, and rule errors.
 */
public class Collators {
    static String esc(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 32 || c > 126) {
                b.append("\\u").append(Integer.toHexString(0x10000 | c).substring(1));
            } else {
                b.append(c);
            }
        }
        return b.toString();
    }

    /** The sorted words with the strength of each step: < primary, ; secondary, , tertiary, = equal. */
    static String sorted(Collator c, List<String> words) {
        List<String> w = new ArrayList<String>(words);
        Collections.sort(w, c);
        int strength = c.getStrength();
        StringBuilder b = new StringBuilder();
        String previous = null;
        for (String word : w) {
            if (previous != null) {
                c.setStrength(Collator.PRIMARY);
                int p = c.compare(previous, word);
                c.setStrength(Collator.SECONDARY);
                int s = c.compare(previous, word);
                c.setStrength(Collator.TERTIARY);
                int t = c.compare(previous, word);
                b.append(p != 0 ? " < " : s != 0 ? " ; " : t != 0 ? " , " : " = ");
            }
            b.append('[').append(esc(word)).append(']');
            previous = word;
        }
        c.setStrength(strength);
        return b.toString();
    }

    static String elements(RuleBasedCollator c, String text) {
        CollationElementIterator it = c.getCollationElementIterator(text);
        StringBuilder b = new StringBuilder();
        for (int e = it.next(); e != CollationElementIterator.NULLORDER; e = it.next()) {
            b.append(CollationElementIterator.primaryOrder(e)).append('/')
                .append(CollationElementIterator.secondaryOrder(e)).append('/')
                .append(CollationElementIterator.tertiaryOrder(e)).append(' ');
        }
        return b.toString().trim();
    }

    public static void main(String[] args) throws Exception {
        defaultOrder();
        strengthsAndKeys();
        iterators();
        rules();
    }

    static void defaultOrder() {
        System.out.println("== default order");
        Collator c = Collator.getInstance(Locale.US);
        System.out.println("strength " + c.getStrength() + " decomposition " + c.getDecomposition() + " root equal "
            + c.equals(Collator.getInstance(Locale.ROOT)) + " " + c.equals(Collator.getInstance()) + " "
            + (c instanceof RuleBasedCollator));
        List<String> chars = new ArrayList<String>();
        for (char ch = 0x20; ch < 0x7F; ch++) {
            chars.add(String.valueOf(ch));
        }
        for (char ch = 0xA0; ch <= 0xFF; ch++) {
            chars.add(String.valueOf(ch));
        }
        for (int strength = Collator.TERTIARY; strength >= Collator.PRIMARY; strength--) {
            c.setStrength(strength);
            System.out.println("strength " + strength + ": " + sorted(c, chars));
        }
        c.setStrength(Collator.TERTIARY);
        String[] words = { "apple", "Apple", "APPLE", "apples", "appl\u00e9", "\u00e4pple", "a-pple", "a pple",
            "ap ple", "a_b", "ab", "a1", "a10", "a2", "", " ", "co-op", "coop", "Coop", "cote", "c\u00f4te", "cot\u00e9",
            "c\u00f4t\u00e9", "resume", "r\u00e9sum\u00e9", "Resume", "x", "X", "'a", "\"a", "\u00e6ther", "aether",
            "\u00c6ther", "stra\u00dfe", "strasse", "Strasse", "\u00f0", "d", "e", "\u00fe", "th", "tz",
            "\u00f8", "o", "z", "\u00ff", "y", "\u1e9b", "\u0391", "\u03b1", "\u4e00", "\u00e0\u0301", "a\u0300\u0301",
            "a\u0301\u0300", "\u212b", "\u00c5", "A\u030a", "\u01d8", "u\u0308\u0301", "\u0344", "\u0308\u0301",
            "\u00bd", "1/2", "tab\tx", "tab x", "nul\u0000x", "nulx", "\u2260", "=\u0338" };
        System.out.println("words: " + sorted(c, Arrays.asList(words)));
        c.setDecomposition(Collator.CANONICAL_DECOMPOSITION);
        System.out.println("canonical: " + sorted(c, Arrays.asList(words)));
        c.setDecomposition(Collator.FULL_DECOMPOSITION);
        System.out.println("full: " + sorted(c, Arrays.asList(words)));
    }

    static void strengthsAndKeys() {
        System.out.println("== strengths and keys");
        Collator c = Collator.getInstance(Locale.US);
        String[][] pairs = { { "a", "A" }, { "a", "\u00e1" }, { "a", "b" }, { "ab", "a-b" }, { "ab", "a b" },
            { "\u00e4", "a\u0308" }, { "ab", "a\u0000b" }, { "a", "a\u0001" }, { "-E", "\u0000-E" },
            { "\u00e6", "ae" }, { "\u00df", "ss" }, { "\u03b1", "\u0391" }, { "\u4e00", "z" }, { "", "a" } };
        for (int strength = Collator.PRIMARY; strength <= Collator.IDENTICAL; strength++) {
            c.setStrength(strength);
            StringBuilder line = new StringBuilder("strength " + strength + ":");
            for (String[] pair : pairs) {
                int result = c.compare(pair[0], pair[1]);
                int keys = c.getCollationKey(pair[0]).compareTo(c.getCollationKey(pair[1]));
                line.append(' ').append(result).append('/').append(keys);
            }
            System.out.println(line);
        }
        c.setStrength(Collator.TERTIARY);
        // Sorting by keys gives the order compare gives.
        Random random = new Random(7);
        String alphabet = "aAbBcCeEsSzZ -_.,'09\u00e4\u00c4\u00e1\u00e9\u00e6\u00df\u00fe\u00f0\u00f8\u0301\u0308";
        List<String> words = new ArrayList<String>();
        for (int i = 0; i < 200; i++) {
            StringBuilder w = new StringBuilder();
            int n = 1 + random.nextInt(5);
            for (int k = 0; k < n; k++) {
                w.append(alphabet.charAt(random.nextInt(alphabet.length())));
            }
            words.add(w.toString());
        }
        List<String> byCompare = new ArrayList<String>(words);
        Collections.sort(byCompare, c);
        List<CollationKey> keys = new ArrayList<CollationKey>();
        for (String w : words) {
            keys.add(c.getCollationKey(w));
        }
        Collections.sort(keys);
        StringBuilder disagree = new StringBuilder();
        for (int i = 0; i < keys.size(); i++) {
            if (c.compare(keys.get(i).getSourceString(), byCompare.get(i)) != 0) {
                disagree.append(' ').append(i);
            }
        }
        System.out.println("keys sort like compare; differing places:" + disagree);
        System.out.println("first words: " + esc(byCompare.subList(0, 12).toString()));
        CollationKey key = c.getCollationKey("abc");
        System.out.println("key " + key.getSourceString() + " " + key.compareTo(c.getCollationKey("ABC")) + " "
            + key.equals(c.getCollationKey("abc")) + " " + (key.hashCode() == c.getCollationKey("abc").hashCode())
            + " " + (key.toByteArray().length > 0) + " null key " + c.getCollationKey(null));
        System.out.println("equals(String) " + c.equals("a", "A") + " " + c.equals("a", "a") + " compare(Object) "
            + c.compare((Object) "b", (Object) "a"));
        try {
            c.compare(null, "a");
        } catch (NullPointerException e) {
            System.out.println("null -> NullPointerException");
        }
        try {
            c.setStrength(7);
        } catch (IllegalArgumentException e) {
            System.out.println("strength 7 -> " + e.getMessage());
        }
        try {
            c.setDecomposition(7);
        } catch (IllegalArgumentException e) {
            System.out.println("decomposition 7 -> " + e.getMessage());
        }
        Collator copy = (Collator) c.clone();
        copy.setStrength(Collator.PRIMARY);
        System.out.println("clone " + c.equals(copy) + " " + c.getStrength() + " " + copy.getStrength() + " "
            + (c.hashCode() == copy.hashCode()));
    }

    static void iterators() {
        System.out.println("== iterators");
        RuleBasedCollator c = (RuleBasedCollator) Collator.getInstance(Locale.US);
        String[] texts = { "a", "A", "\u00e4", "\u00c4", "\u00e6", "\u00c6", "\u00df", "\u00fe", "\u00de", "-", " ",
            "\u00ad", "\u0000", "\t", "\u0301", "\u0391", "\u4e00", "\u00aa", "\u212a", "\u037e", "\u1ea5", "\u0344",
            "\u20ac", "\u0e3f", "\u2260" };
        for (String t : texts) {
            System.out.println(esc(t) + " -> " + elements(c, t));
        }
        CollationElementIterator it = c.getCollationElementIterator("a\u00e4bc");
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 7; i++) {
            b.append('@').append(it.getOffset()).append(' ');
            b.append(Integer.toHexString(it.next())).append(' ');
        }
        b.append("| back:");
        for (int i = 0; i < 7; i++) {
            b.append(' ').append(Integer.toHexString(it.previous())).append('@').append(it.getOffset());
        }
        System.out.println(b);
        it.setOffset(2);
        System.out.println("setOffset(2): " + Integer.toHexString(it.next()) + " at " + it.getOffset());
        it.reset();
        System.out.println("reset: " + Integer.toHexString(it.next()));
        it.setText("xy");
        System.out.println("setText: " + Integer.toHexString(it.next()) + " " + Integer.toHexString(it.next()));
        it.setText(new java.text.StringCharacterIterator("b"));
        System.out.println("setText(iterator): " + Integer.toHexString(it.next()));
        System.out.println("max expansion " + it.getMaxExpansion(0x520000) + " " + it.getMaxExpansion(0x570001) + " "
            + it.getMaxExpansion(CollationElementIterator.NULLORDER));
        c.setStrength(Collator.PRIMARY);
        System.out.println("primary strength elements: " + elements(c, "\u00c4-"));
        System.out.println("orders " + CollationElementIterator.primaryOrder(0x12345678) + " "
            + CollationElementIterator.secondaryOrder(0x12345678) + " "
            + CollationElementIterator.tertiaryOrder(0x12345678));
    }

    static void rules() throws Exception {
        System.out.println("== rules");
        List<String> words = Arrays.asList("a", "b", "c", "d", "x", "q", "ch", "Ch", "CH", "ca", "cz", "A", "B", "C",
            "ab", "-", " ", "\u00e4", "\u00e1", "z", "b-c", "a-b", "xy", "y", "f");
        String[] rules = { "< a < b < c", "< a, A < b, B < c, C", "< c, C & C < x", "< c, C & c < x",
            "< c, C & c , x", "< c, C & c ; x", "< a < b & a = q", "< a < b < c, C < ch, cH, Ch, CH", "@ < a < b",
            "< a < b @", "< a ; b , c = d < e", "< a < b < c < 'b-c' < d", "< a & a < b & a < c", "< a < b = a",
            "< a = a", "< a < b & b = b", "  ", "< x < y & xy < z" };
        for (String r : rules) {
            try {
                RuleBasedCollator c = new RuleBasedCollator(r);
                System.out.println("'" + r + "' " + c.getDecomposition() + ": " + sorted(c, words));
            } catch (ParseException e) {
                System.out.println("'" + r + "' -> " + e.getMessage() + " at " + e.getErrorOffset());
            }
        }
        String[] bad = { "", "a < b < c", "< a < b-c < d", "a < ,b", "< a < b << c", "<", "< a ; b ,", "& a < b",
            "< a < b & c < d", "< a < a", "< a , a", "< ' ' < ' '", "< a ; 'b' ; b", "@< a < b" };
        for (String r : bad) {
            try {
                new RuleBasedCollator(r);
                System.out.println("'" + r + "' accepted");
            } catch (ParseException e) {
                System.out.println("'" + r + "' -> " + e.getMessage() + " at " + e.getErrorOffset());
            }
        }
        try {
            new RuleBasedCollator(null);
        } catch (NullPointerException e) {
            System.out.println("null rules -> NullPointerException");
        }
        RuleBasedCollator english = (RuleBasedCollator) Collator.getInstance(Locale.ENGLISH);
        RuleBasedCollator spanish = new RuleBasedCollator(english.getRules() + "& C < ch, cH, Ch, CH");
        List<String> spanishWords = Arrays.asList("cinco", "chile", "Chile", "coche", "czar", "dos", "CHILE", "caballo");
        System.out.println("tailored: " + sorted(spanish, spanishWords));
        System.out.println("untailored: " + sorted(english, spanishWords));
        RuleBasedCollator same = new RuleBasedCollator(english.getRules());
        System.out.println("rules round trip equal " + same.compare("\u00e4b", "ab") + " " + english.equals(same) + " "
            + same.equals(spanish) + " " + (english.hashCode() == same.hashCode()));
        RuleBasedCollator moved = new RuleBasedCollator(english.getRules() + "& B ; a");
        System.out.println("moved a: " + sorted(moved, Arrays.asList("a", "A", "b", "B", "\u00e4", "\u00e1", "ba", "ab")));
    }
}
