import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Regular expressions against the host JDK: a table of patterns and inputs. Each row
 * prints every find() with its groups, then matches() and lookingAt() with hitEnd and
 * requireEnd.
 */
public class RegexMatching {
    static final int I = Pattern.CASE_INSENSITIVE;
    static final int M = Pattern.MULTILINE;
    static final int S = Pattern.DOTALL;
    static final int U = Pattern.UNICODE_CASE;
    static final int D = Pattern.UNIX_LINES;
    static final int L = Pattern.LITERAL;
    static final int X = Pattern.COMMENTS;

    /** Characters outside printable ASCII as \\uXXXX, so the output does not depend on the encoding. */
    static String show(CharSequence s) {
        if (s == null) {
            return "null";
        }
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c >= 0x20 && c < 0x7f) {
                b.append(c);
            } else {
                String hex = Integer.toHexString(c);
                b.append("\\u");
                for (int pad = hex.length(); pad < 4; pad++) {
                    b.append('0');
                }
                b.append(hex);
            }
        }
        return b.toString();
    }

    static String groups(Matcher m) {
        StringBuilder b = new StringBuilder();
        b.append(m.start()).append('-').append(m.end());
        for (int g = 1; g <= m.groupCount(); g++) {
            b.append(' ').append(g).append('=');
            if (m.group(g) == null) {
                b.append("null");
            } else {
                b.append(m.start(g)).append(":'").append(show(m.group(g))).append('\'');
            }
        }
        return b.toString();
    }

    static String ends(Matcher m) {
        return (m.hitEnd() ? " hitEnd" : "") + (m.requireEnd() ? " requireEnd" : "");
    }

    static void row(String regex, int flags, String... inputs) {
        Pattern p = Pattern.compile(regex, flags);
        System.out.println("/" + show(regex) + "/" + (flags != 0 ? " flags " + flags : "") + " groups " + p.matcher("").groupCount());
        for (String input : inputs) {
            Matcher m = p.matcher(input);
            StringBuilder b = new StringBuilder("  '" + show(input) + "' find:");
            int count = 0;
            while (m.find()) {
                b.append(" [").append(groups(m)).append(']');
                count++;
            }
            if (count == 0) {
                b.append(" none");
            }
            b.append(ends(m));
            m.reset();
            boolean whole = m.matches();
            b.append(" | matches ").append(whole).append(ends(m));
            if (whole && m.groupCount() > 0) {
                b.append(" [").append(groups(m)).append(']');
            }
            m.reset();
            boolean prefix = m.lookingAt();
            b.append(" | lookingAt ").append(prefix ? m.end() : -1).append(ends(m));
            System.out.println(b);
        }
    }

    static void row(String regex, String... inputs) {
        row(regex, 0, inputs);
    }

    static void literalsAndClasses() {
        row("abc", "abc", "xabcabcx", "ab", "abd", "");
        row("a.c", "abc", "a\nc", "a\rc", "a\u0085c", "a\u2028c", "axxc");
        row("a.c", S, "a\nc", "a\u2029c");
        row("a.c", D, "a\nc", "a\rc", "a\u0085c");
        row("[abc]+", "xxabcbaxx", "cab");
        row("[^abc]+", "abxyzcba");
        row("[a-cx-z]+", "abcdwxyz");
        row("[a-z&&[^aeiou]]+", "hello world");
        row("[a-c[x-z]]+", "abxqzc");
        row("[a-z&&def]", "abcdefg");
        row("[^a[b]]", "abc");
        row("[\\w&&[^\\d]]+", "ab12cd_3");
        row("[a-]+|[-z]+", "a-b-z");
        row("[]a]+", "]a]b");
        row("[\\]\\[\\-\\^]+", "x[]-^x");
        row("\\t\\n\\r\\f\\a\\e", "\t\n\r\f\u0007\u001b");
        row("\\cA\\cZ\\c[", "\u0001\u001a\u001b");
        row("\\0101\\017\\0377\\0400", "A\u000f\u00ff\u00200");
        row("\\x41\\x7e\\u00e9\\u20AC", "A~\u00e9\u20ac");
        row("[\\x41-\\x43\\u00e0-\\u00e2]+", "ABC\u00e0\u00e1\u00e2D");
        row("\\d+\\D+\\s+\\S+\\w+\\W+", "123abc \t\n x_y1!@#");
        row("\\p{Lower}+\\p{Upper}+\\p{Digit}+\\p{Punct}+\\p{Space}+", "abcABC123!?. \t");
        row("\\p{Alpha}\\p{Alnum}\\p{XDigit}\\p{Blank}\\p{Cntrl}\\p{Graph}\\p{Print}\\p{ASCII}", "aZf \u0001~ \u007f");
        row("\\P{Alpha}+", "ab12!?cd");
        row("\\p{L}+|\\p{N}+|\\p{P}+|\\p{S}+|\\p{Z}+", "Ab\u00e9 12\u00bd !?\u00a7 $+\u00a9 \u00a0");
        row("\\p{Lu}\\p{Ll}\\p{Nd}\\p{Sc}\\p{Pd}\\p{Zs}", "Ab1$- ");
        row("\\p{IsL}+\\p{IsNd}", "abc7");
        row("\\pL+\\pN", "\u00e9t\u00e99");
        row("\\p{javaLowerCase}+\\p{javaUpperCase}+\\p{javaDigit}\\p{javaWhitespace}", "ab\u00e9CD\u00c97 ");
        row("\\p{javaLetterOrDigit}+\\p{javaJavaIdentifierStart}", "a1\u00e9$");
        row("\\p{InGreek}+", "abc\u03b1\u03b2\u03b3def");
        row("\\p{InBasicLatin}+\\P{InBasicLatin}+", "abc\u00e9\u00e8");
        row("\\p{InLatin-1 Supplement}\\p{InCYRILLIC}\\p{Ingreek and coptic}", "\u00e9\u0416\u03a9");
        row("\\p{L1}+", "ab\u00ff\u0100");
        row("\\p{LD}+", "a1\u00e9-");
        row("\\p{all}+", "a\n\u0416");
    }

    static void quantifiers() {
        row("a*", "aaa", "baaa", "");
        row("a+", "aaa", "b");
        row("a?b", "ab", "b", "aab");
        row("a{2}", "aaaaa");
        row("a{2,}", "a", "aaaaa");
        row("a{2,3}", "aaaaaaa");
        row("a{0}b", "ab");
        row("a*?b", "aaab");
        row("a+?", "aaa");
        row("a??b", "ab");
        row("a{2,3}?", "aaaaa");
        row("<.+>", "<a><b>");
        row("<.+?>", "<a><b>");
        row("a*+a", "aaa");
        row("a++b", "aaab", "aaa");
        row("a?+a", "a");
        row("a{1,3}+a", "aaaa", "aaa");
        row("[a-c]*+c", "abc");
        row("(ab)*+ab", "ababab");
        row("(?:a|ab)++c", "ababc", "aac");
        row("(a|ab){2}+b", "abab", "aab");
        row("x{2}{3}", "xxxx");
        row("(ab){2,3}", "abababab");
        row("(a|b)*c", "abbac");
        row("(a+)+b", "aaab", "aaaa");
        row("(x+x+)+y", "xxxxy", "xxxx");
        row("(\\w+\\s?)*$", "some words here");
    }

    static void groups() {
        row("(a)(b)(c)", "abc");
        row("(a(b(c)))", "abc");
        row("(a)|(b)", "ab");
        row("(?:ab)+", "ababx");
        row("(a*)(b*)", "aabb", "bb");
        row("(a|ab)(c|bcd)(d*)", "abcd");
        row("(a?b?)*", "ab", "a");
        row("(|a){2}b", "ab");
        row("(a|)*", "b");
        row("()*x|()+y", "x", "y");
        row("(\\b)*x", "x");
        row("(a*)+", "b");
        row("(a|b|)+", "ab");
        row("(a?){3}", "aa");
        row("(a?){2,3}b", "ab");
        row("(?:(a)|b)*", "ab");
        row("(?:(a)|(b))*", "ab");
        row("(a*?)*", "aa");
        row("(a*)*?", "aa");
        row("(a?)+?b", "aab");
        row("(a)*", "aab");
        row("(ab)*?c", "ababc");
        row("((a)|b)+", "ab");
        row("(a)?", "b");
        row("(|a)?b", "ab");
        row("(a?)??b", "ab");
        row("(?>a|ab)c", "abc", "ac");
        row("(?>a+)a", "aaa");
        row("(?>(a)b|ac)", "ac");
        row("(?>x*)(y)", "xxy");
    }

    static void backReferences() {
        row("(a)\\1", "aa", "ab");
        row("(\\w)\\1+", "hello  aaa bb");
        row("(a)(b)\\2\\1", "abba");
        row("\\1(a)", "aa");
        row("(a)\\2", "aa");
        row("(a)\\11", "aa1");
        row("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)\\11", "abcdefghijkk", "abcdefghija1");
        row("(?i)(a)\\1", "aA");
        row("(a*)b\\1", "aabaa", "aaba");
        row("(\\d+)-\\1", "12-12 3-4");
        row("([a-c])(?:x\\1)+", "axaxa bxbxc");
        row("(?:(a)|b)\\1", "aa", "ba");
    }

    static void lookAround() {
        row("a(?=b)", "ab", "ac", "a");
        row("a(?!b)", "ab", "ac", "a");
        row("(?<=a)b", "ab", "cb", "b");
        row("(?<!a)b", "ab", "cb", "b");
        row("(?<=\\d{3})x", "12x123x");
        row("(?<=a|bc)d", "ad bcd cd");
        row("(?<=\\w\\w?)\\.", "a. bb. .");
        row("\\b\\w+(?=ing\\b)", "sing going being");
        row("(?=(\\w))\\w+", "ab cd");
        row("(?!.*x).+", "abc", "axc");
        row("\\d+(?=(\\d{3})+$)", "1234567");
        row("(?<=(a))b", "ab");
        row("(?=a)*b", "ab");
        row("^(?=.*\\d)(?=.*[a-z]).{6,}$", "abc123", "abcdef", "12345678a");
        row("q(?!u)", "quit qat q");
    }

    static void anchors() {
        row("^", "");
        row("^a", "ab", "ba");
        row("a$", "ba", "ab", "a\n", "a\r\n", "a\n\n");
        row("$", "a\nb\n");
        row("^", M, "a\nb\n", "");
        row("$", M, "a\nb\n", "a\r\nb");
        row("^.+$", M, "one\ntwo\r\nthree\u2028four\u0085five");
        row("^.+$", M | D, "one\r\ntwo\u2028x");
        row("a$", D, "a\n", "a\r\n");
        row("\\Aa", "ab", "ba");
        row("a\\Z", "a", "a\n", "a\n\n");
        row("a\\z", "a", "a\n");
        row("\\bcat\\b", "cat concat cats cat.");
        row("\\Bcat\\B", "cat concatenate");
        row("\\b", "ab cd");
        row("\\G\\w", "ab cd");
        row("\\Gx", "xxaxx");
        row("a\\b", "a");
        row("(?m)^\\s*#.*$", "code\n  # comment\nmore # not");
        row("\\b\u00e9", "\u00e9t\u00e9 a\u00e9");
        row("x\\b\u0301", "x\u0301 y");
    }

    static void flags() {
        row("abc", I, "ABC", "aBc", "xAbCx");
        row("[a-c]+", I, "ABCabc");
        row("[^a-c]+", I, "ABCdef");
        row("\u00e9", I, "\u00c9");
        row("\u00e9", I | U, "\u00c9");
        row("\u03c3+", I | U, "\u03a3\u03c3\u03c2");
        row("[\u00e0-\u00ff]+", I | U, "\u00c0\u00c9\u00e0");
        row("\\p{Lower}", I, "aA1");
        row("\\p{Lu}", I, "aA1");
        row("(?i)a(?-i)b", "AB", "Ab");
        row("a(?i:b)c", "aBc", "ABc", "abC");
        row("(?i)x|y", "XY");
        row("(a(?i)b)c", "aBc", "aBC");
        row("(?s).+", "a\nb");
        row("(?m)b$", "ab\ncb");
        row("(?d)a.", "a\r a\n");
        row("(?u)(?i)\u00fc", "\u00dc");
        row("(?x) a b # comment\n c", "abc", "a b c");
        row("[a b]+", X, "a b");
        row("a\\ b", X, "a b");
        row("a+.", L, "a+.", "aa.");
        row("A.", L | I, "a.", "ax");
        row("a(?x) b c", "abc", "a bc");
        row("(?c)a", "a");
        row("\\Qa.b\\E+", "a.bbb");
        row("[\\Qa]\\E]+", "a]a");
        row("\\Qab", "ab");
        row("x\\Q\\E*", "xxx");
        row("\\x41\\u0062\\0103", I, "aBc");
    }

    static void surrogates() {
        String clef = "\ud834\udd1e";
        row(".", "a" + clef + "b");
        row(clef + "+", clef + clef + "x");
        row("[" + clef + "]", "a" + clef);
        row("\\ud834\\udd1e", clef);
        row("[^a]", clef);
        row("[\\x00-\\uffff]", "\ud801\udc00x");
        row("(?=[\\x00-\\uffff])", "\ud801\udc00x");
        row("\\udc00", "\ud801\udc00");
        row("(?iu)\\ud801\\udc00+", "\ud801\udc28\ud801\udc00");
    }

    public static void main(String[] args) {
        literalsAndClasses();
        quantifiers();
        groups();
        backReferences();
        lookAround();
        anchors();
        flags();
        surrogates();
    }
}
