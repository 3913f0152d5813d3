import java.io.*;

// StreamTokenizer over a table of inputs, each read with several syntax settings: words,
// numbers (signs, points, a lone '-' or '.'), quotes with escapes and unterminated
// quotes, comment characters, C and C++ comments, significant line ends in all three
// forms, lower-case mode, ordinary and reset characters, push back and toString.
public class Tokenizer {
    static final String[] INPUTS = {
        "hello world 42 -7 3.25 .5 - -. 1.2.3 x-1",
        "a\"quoted \\\"string\\\"\" 'single' \"tab\\tnew\\nline\" \"\\101\\60\\0\\477\\8\\q\"",
        "\"unterminated\nnext line 'also\r\nend",
        "line one\rline two\r\nline three\n\nlast",
        "code /* block\ncomment */ after // line comment\nnext / slash",
        "word# not a comment /so this is one\nmore",
        "MiXeD Case WORDS _under_ score$ a1b2 9lives",
        "\u00e9t\u00e9 caf\u00e9 \u4e2d\u6587 \u00ff\u0100",
        "{ [ ( ) ] } ; , = + * & ! @",
        "",
        "   \t  ",
        "/* never closed\n still inside",
        "-\n-5 --5 5- 0.0 000123 1e10",
    };

    interface Syntax {
        void apply(StreamTokenizer t);
    }

    static final String[] SYNTAX_NAMES = {"default", "eol+lower", "c-comments", "reset+words", "no numbers",
        "custom quotes"};
    static final Syntax[] SYNTAXES = {
        new Syntax() {
            public void apply(StreamTokenizer t) {
            }
        },
        new Syntax() {
            public void apply(StreamTokenizer t) {
                t.eolIsSignificant(true);
                t.lowerCaseMode(true);
            }
        },
        new Syntax() {
            public void apply(StreamTokenizer t) {
                t.slashStarComments(true);
                t.slashSlashComments(true);
                t.eolIsSignificant(true);
            }
        },
        new Syntax() {
            public void apply(StreamTokenizer t) {
                t.resetSyntax();
                t.wordChars('a', 'z');
                t.wordChars('0', '9');
                t.whitespaceChars(' ', ' ');
                t.whitespaceChars('\n', '\n');
                t.quoteChar('"');
                t.commentChar('#');
            }
        },
        new Syntax() {
            public void apply(StreamTokenizer t) {
                t.ordinaryChars('0', '9');
                t.ordinaryChar('.');
                t.ordinaryChar('-');
                t.ordinaryChar('/');
                t.wordChars('_', '_');
            }
        },
        new Syntax() {
            public void apply(StreamTokenizer t) {
                t.quoteChar('*');
                t.commentChar('\'');
                t.ordinaryChar('"');
                t.slashSlashComments(true);
            }
        },
    };

    static String show(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 32 || c > 126) {
                String hex = Integer.toHexString(c);
                b.append("\\u").append("0000".substring(hex.length())).append(hex);
            } else {
                b.append(c);
            }
        }
        return b.toString();
    }

    static void tokenize(String input, int syntax) throws IOException {
        StreamTokenizer t = new StreamTokenizer(new StringReader(input));
        SYNTAXES[syntax].apply(t);
        StringBuilder b = new StringBuilder(SYNTAX_NAMES[syntax]).append(':');
        int n = 0;
        while (t.nextToken() != StreamTokenizer.TT_EOF && n++ < 60) {
            b.append(' ').append(show(t.toString())).append(" ttype=").append(t.ttype);
            if (t.sval != null) {
                b.append(" sval=").append(show(t.sval));
            }
        }
        b.append(" end ").append(show(t.toString()));
        System.out.println(b);
    }

    public static void main(String[] args) throws IOException {
        for (int i = 0; i < INPUTS.length; i++) {
            System.out.println("input " + i + ": " + show(INPUTS[i]));
            for (int s = 0; s < SYNTAXES.length; s++) {
                tokenize(INPUTS[i], s);
            }
        }
        StreamTokenizer t = new StreamTokenizer(new StringReader("one 2 three"));
        System.out.println(t + " / " + t.lineno());
        t.pushBack();
        System.out.println(t.nextToken() + " " + t.sval);
        t.pushBack();
        System.out.println(t.nextToken() + " " + t.sval + " " + t.nextToken() + " " + t.nval);
        t.pushBack();
        t.pushBack();
        System.out.println(t.nextToken() + " " + t.nextToken() + " " + t.sval + " " + t.nextToken());
        StreamTokenizer bytes = new StreamTokenizer(new ByteArrayInputStream("x = 12 ;".getBytes()));
        while (bytes.nextToken() != StreamTokenizer.TT_EOF) {
            System.out.print(bytes + " ");
        }
        System.out.println();
    }
}
