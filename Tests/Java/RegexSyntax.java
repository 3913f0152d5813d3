import java.util.regex.Pattern;
import java.util.regex.PatternSyntaxException;

/**
 * Patterns that do not compile, against the host JDK: each prints the exception's
 * description, index and whole message (the pattern and the caret on the lines after the
 * first). Then the patterns' own texts: quote, flags and toString.
 */
public class RegexSyntax {
    static final String[] BAD = {
        "*a", "+", "?", "a**", "a+*", "a?+?", "a{3}?+", "a|*", "(*a)",
        "a{", "{", "a{x}", "x{,2}", "a{1", "a{1,", "x{1,2", "a{2,1}",
        "(", "(a", "(?:", "(?=", "(?>a", "(?<!", "a)", ")", "(?x)a#b\n)",
        "(?", "(?z)", "(?i", "(?i-x",
        "[", "[a", "[]", "[^]", "[a&&", "[[", "[a[]", "[a-z&&[^b]", "[\\c]",
        "[a-", "[z-a]", "[a-\\d]", "[a-\\w]", "[\\u00]",
        "\\", "a\\", "\\i", "\\y", "\\g", "\\l", "\\E", "a\\E",
        "\\0", "\\08", "\\x", "\\x1", "\\xg0", "\\u12", "\\u12g4", "\\c",
        "\\p{", "\\p{Foo}", "\\p{InFoo}", "\\P{IsFoo}", "\\pX", "\\p{InLatin1Supplement}",
        "(?<=(a)\\1)b", "(?<=x\\1)",
    };

    static String lines(String message) {
        return message.replace("\r", "\\r").replace("\n", "|");
    }

    public static void main(String[] args) {
        for (int i = 0; i < BAD.length; i++) {
            String regex = BAD[i];
            try {
                Pattern.compile(regex);
                System.out.println(lines(regex) + ": compiled");
            } catch (PatternSyntaxException e) {
                System.out.println(lines(regex) + ": " + e.getDescription() + " @" + e.getIndex()
                    + (regex.equals(e.getPattern()) ? "" : " pattern differs"));
                System.out.println("  " + lines(e.getMessage()));
            }
        }
        PatternSyntaxException made = new PatternSyntaxException("Made up", "abc", 5);
        System.out.println(lines(made.getMessage()) + " " + (made instanceof IllegalArgumentException));
        made = new PatternSyntaxException("No index", "abc", -1);
        System.out.println(lines(made.getMessage()));
        made = new PatternSyntaxException("No pattern", null, 2);
        System.out.println(lines(made.getMessage()));

        String[] quoted = {"a.b", "x\\Ey", "\\E", "a\\E\\Eb\\", ""};
        for (int i = 0; i < quoted.length; i++) {
            String q = Pattern.quote(quoted[i]);
            System.out.println("quote " + lines(q) + " matches itself: " + Pattern.matches(q, quoted[i])
                + ", matches xa.b: " + Pattern.compile(q).matcher("xa.b").find());
        }
        Pattern p = Pattern.compile("a+b", Pattern.CASE_INSENSITIVE | Pattern.MULTILINE);
        System.out.println(p.pattern() + " " + p + " " + p.flags());
        System.out.println(Pattern.compile("x", Pattern.UNIX_LINES | Pattern.COMMENTS | Pattern.LITERAL | Pattern.DOTALL
            | Pattern.UNICODE_CASE | Pattern.CANON_EQ).flags());
        System.out.println(Pattern.matches("a*b", "aaab") + " " + Pattern.matches("a*b", "aaabc"));
        try {
            Pattern.compile(null);
            System.out.println("null compiled");
        } catch (NullPointerException e) {
            System.out.println("null: NullPointerException");
        }
    }
}
