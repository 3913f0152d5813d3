package java.util.regex;

import java.util.ArrayList;

/**
 * A compiled regular expression, with the syntax and flags of the Java 6 platform.
 *
 * Two engines run the compiled programs. The linear one (PikeVM) follows every way
 * through the pattern at once and takes time linear in the input; it runs every pattern
 * that has none of: a back-reference, an atomic group, a possessive repetition of more
 * than one character set (X*+ of a single character or class is taken), a capturing
 * group inside a look-around, loops whose bodies may match empty nested more than six
 * deep, or counted repetitions that write out to more than 20000 instructions.
 * Look-arounds it evaluates once per position: a look-behind and a look-ahead of bounded
 * length add a constant per position, an unbounded look-ahead may read to the end from
 * each position. The other patterns run on the backtracking engine, which can take time
 * exponential in the input as the platform's matcher does.
 *
 * Both give the groups a backtracking matcher gives, including the platform's rule that
 * an iteration of a repetition that matches the empty string ends the repetition.
 *
 * What is not done: CANON_EQ is accepted but characters are not decomposed (a pattern
 * matches the text's code points as they are); Unicode data is the VM's (Unicode 4.0);
 * the syntax of later releases (named groups, \R, \h, \v, \X,
 * \x{...}, script names) is refused as Java 6 refuses it, and a look-behind needs an
 * obvious maximum length.
 */
public final class Pattern implements java.io.Serializable {
    private static final long serialVersionUID = 5073258162644648461L;

    public static final int UNIX_LINES = 0x01;
    public static final int CASE_INSENSITIVE = 0x02;
    public static final int COMMENTS = 0x04;
    public static final int MULTILINE = 0x08;
    public static final int LITERAL = 0x10;
    public static final int DOTALL = 0x20;
    public static final int UNICODE_CASE = 0x40;
    public static final int CANON_EQ = 0x80;

    private final String pattern;
    private final int flags;

    // The compiled form, made again from pattern and flags when it is missing.
    private transient Program program;
    private transient Program searchProgram;
    private transient boolean linear;
    private transient int groupCount;
    private transient int minLength;
    private transient CharSet firstChars;
    private transient boolean startAnchored;

    private Pattern(String regex, int flags) {
        this.pattern = regex;
        this.flags = flags;
        compileProgram();
    }

    private void compileProgram() {
        Parser parser = new Parser(pattern, flags);
        Node root = parser.parse();
        groupCount = parser.groupCount;
        minLength = root.searchMinLength();
        if (root.minLength() > 0 && !root.keepsGroups()) {
            firstChars = FirstChars.of(root);
        }
        startAnchored = FirstChars.startsAnchored(root);
        Program linearProgram = Compiler.isLinear(root) ? Compiler.compile(root, groupCount, false, true) : null;
        linear = linearProgram != null;
        program = linear ? linearProgram : Compiler.compile(root, groupCount, true, true);
        searchProgram = linear && groupCount > 0 ? Compiler.compile(root, groupCount, false, false) : program;
    }

    public static Pattern compile(String regex) {
        return new Pattern(regex, 0);
    }

    public static Pattern compile(String regex, int flags) {
        return new Pattern(regex, flags);
    }

    public String pattern() {
        return pattern;
    }

    public String toString() {
        return pattern;
    }

    public int flags() {
        return flags;
    }

    public Matcher matcher(CharSequence input) {
        if (program == null) {
            compileProgram();
        }
        return new Matcher(this, input);
    }

    public static boolean matches(String regex, CharSequence input) {
        return compile(regex).matcher(input).matches();
    }

    public String[] split(CharSequence input) {
        return split(input, 0);
    }

    /**
     * The pieces of input between matches. A limit above zero caps the number of pieces
     * (the last one holds the rest of the input); zero drops trailing empty pieces; below
     * zero keeps them. A match at the very start, even an empty one, makes an empty first
     * piece, as in Java 6.
     */
    public String[] split(CharSequence input, int limit) {
        ArrayList<String> pieces = new ArrayList<String>();
        Matcher m = matcher(input);
        int index = 0;
        while (m.find()) {
            if (limit <= 0 || pieces.size() < limit - 1) {
                pieces.add(input.subSequence(index, m.start()).toString());
                index = m.end();
            } else if (pieces.size() == limit - 1) {
                pieces.add(input.subSequence(index, input.length()).toString());
                index = m.end();
                break;
            }
        }
        if (index == 0) {
            return new String[] {input.toString()};
        }
        if (limit <= 0 || pieces.size() < limit) {
            pieces.add(input.subSequence(index, input.length()).toString());
        }
        int size = pieces.size();
        if (limit == 0) {
            while (size > 0 && pieces.get(size - 1).length() == 0) {
                size--;
            }
        }
        String[] result = new String[size];
        for (int i = 0; i < size; i++) {
            result[i] = pieces.get(i);
        }
        return result;
    }

    /** A pattern that matches s literally: s between \Q and \E, any \E in s written apart. */
    public static String quote(String s) {
        int at = s.indexOf("\\E");
        if (at < 0) {
            return "\\Q" + s + "\\E";
        }
        StringBuilder b = new StringBuilder(s.length() * 2);
        b.append("\\Q");
        int from = 0;
        while (at >= 0) {
            b.append(s, from, at).append("\\E\\\\E\\Q");
            from = at + 2;
            at = s.indexOf("\\E", from);
        }
        return b.append(s, from, s.length()).append("\\E").toString();
    }

    // What Matcher needs of the compiled form.

    Program program() {
        return program;
    }

    /** The program the linear engine searches with: program without its groups. */
    Program searchProgram() {
        return searchProgram;
    }

    boolean isLinear() {
        return linear;
    }

    int groupCount() {
        return groupCount;
    }

    int minLength() {
        return minLength;
    }

    CharSet firstChars() {
        return firstChars;
    }

    boolean startAnchored() {
        return startAnchored;
    }
}
