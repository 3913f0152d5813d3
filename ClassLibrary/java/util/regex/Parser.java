package java.util.regex;

import java.util.ArrayList;

/**
 * Reads a pattern into a tree of nodes. The grammar and the error messages with their
 * indexes are the platform's: an index points where the reading stopped, which for most
 * errors is the offending character.
 *
 * Flags set inline, "(?i)", last to the end of the group they appear in. Character
 * classes are read with intersections binding loosest and a leading '^' negating the
 * whole class, nested classes included.
 */
final class Parser {
    private final String pattern;
    private final int length;
    private int pos;
    private int flags;
    /** Capturing groups opened so far; a back-reference reads as many digits as name one. */
    int groupCount;

    Parser(String pattern, int flags) {
        this.pattern = pattern;
        this.length = pattern.length();
        this.flags = flags;
    }

    Node parse() {
        if (has(Pattern.LITERAL)) {
            ArrayList<Node> items = new ArrayList<Node>();
            while (pos < length) {
                items.add(literal(readCodePoint()));
            }
            return sequence(items);
        }
        Node root = expression();
        if (pos < length) {
            throw error("Unmatched closing ')'", pos - 1);
        }
        return root;
    }

    private boolean has(int flag) {
        return (flags & flag) != 0;
    }

    private PatternSyntaxException error(String description, int index) {
        return new PatternSyntaxException(description, pattern, index);
    }

    /** The next character that is not ignorable whitespace or comment, or -1 at the end. */
    private int peek() {
        if (has(Pattern.COMMENTS)) {
            skipIgnorable();
        }
        return pos < length ? pattern.charAt(pos) : -1;
    }

    private void skipIgnorable() {
        while (pos < length) {
            char c = pattern.charAt(pos);
            if (c == ' ' || c == '\t' || c == '\n' || c == 0x0b || c == '\f' || c == '\r') {
                pos++;
            } else if (c == '#') {
                while (pos < length && !isLineEnd(pattern.charAt(pos))) {
                    pos++;
                }
            } else {
                return;
            }
        }
    }

    private boolean isLineEnd(char c) {
        if (has(Pattern.UNIX_LINES)) {
            return c == '\n';
        }
        return c == '\n' || c == '\r' || c == '\u0085' || c == '\u2028' || c == '\u2029';
    }

    private int readCodePoint() {
        char c = pattern.charAt(pos++);
        if (Character.isHighSurrogate(c) && pos < length && Character.isLowSurrogate(pattern.charAt(pos))) {
            return Character.toCodePoint(c, pattern.charAt(pos++));
        }
        return c;
    }

    private static Node sequence(ArrayList<Node> items) {
        if (items.size() == 1) {
            return items.get(0);
        }
        if (items.isEmpty()) {
            return new Node(Node.EMPTY);
        }
        Node n = new Node(Node.SEQUENCE);
        n.kids = items.toArray(new Node[items.size()]);
        return n;
    }

    private Node expression() {
        Node first = sequence();
        if (peek() != '|') {
            return first;
        }
        ArrayList<Node> alternatives = new ArrayList<Node>();
        alternatives.add(first);
        while (peek() == '|') {
            pos++;
            alternatives.add(sequence());
        }
        Node n = new Node(Node.CHOICE);
        n.kids = alternatives.toArray(new Node[alternatives.size()]);
        return n;
    }

    private Node sequence() {
        ArrayList<Node> items = new ArrayList<Node>();
        while (true) {
            int c = peek();
            Node atom;
            if (c == -1 || c == '|' || c == ')') {
                break;
            } else if (c == '*' || c == '+' || c == '?') {
                throw error("Dangling meta character '" + (char) c + "'", pos);
            } else if (c == '{') {
                // A count with nothing before it repeats the empty pattern.
                atom = new Node(Node.EMPTY);
            } else if (c == '\\' && pos + 1 < length && pattern.charAt(pos + 1) == 'Q') {
                pos += 2;
                ArrayList<Node> quoted = quotedChars();
                if (quoted.isEmpty()) {
                    // An empty quote is not there: a count after it repeats what came before.
                    c = peek();
                    boolean repeats = c == '*' || c == '+' || c == '?' || c == '{';
                    if (!repeats || items.isEmpty() || items.get(items.size() - 1).kind == Node.REPEAT) {
                        continue;
                    }
                    atom = items.remove(items.size() - 1);
                } else {
                    atom = quoted.remove(quoted.size() - 1);
                    items.addAll(quoted);
                }
            } else {
                atom = atom();
                if (atom == null) {
                    continue;
                }
            }
            items.add(quantifier(atom));
        }
        return sequence(items);
    }

    /** The characters of a quote, up to \E or the end, each as a literal. */
    private ArrayList<Node> quotedChars() {
        ArrayList<Node> chars = new ArrayList<Node>();
        while (pos < length) {
            if (pattern.startsWith("\\E", pos)) {
                pos += 2;
                break;
            }
            chars.add(literal(readCodePoint()));
        }
        return chars;
    }

    private Node literal(int c) {
        if (has(Pattern.CASE_INSENSITIVE)) {
            boolean unicode = has(Pattern.UNICODE_CASE);
            if (unicode ? CharSet.fold(c) != c || CharSet.toUpperCase(c) != c : CharSet.isAsciiLetter(c)) {
                return Node.setNode(CharSet.caseless(c, unicode).seal());
            }
        }
        return Node.charNode(c);
    }

    /** One atom; null for an inline flag group, which matches nothing. */
    private Node atom() {
        int c = pattern.charAt(pos);
        switch (c) {
        case '(':
            pos++;
            return group();
        case '[':
            pos++;
            return Node.setNode(characterClass().seal());
        case '.':
            pos++;
            return Node.setNode(dot());
        case '^':
            pos++;
            return assertion(has(Pattern.MULTILINE)
                ? (has(Pattern.UNIX_LINES) ? Assertion.UNIX_LINE_START : Assertion.LINE_START)
                : Assertion.BEGIN_INPUT);
        case '$':
            pos++;
            return assertion(has(Pattern.MULTILINE)
                ? (has(Pattern.UNIX_LINES) ? Assertion.UNIX_LINE_END : Assertion.LINE_END)
                : (has(Pattern.UNIX_LINES) ? Assertion.UNIX_FINAL_END : Assertion.FINAL_END));
        case '\\': {
            pos++;
            Node n = escape(false);
            return n.kind == Node.CHAR ? literal(n.value) : n;
        }
        default:
            return literal(readCodePoint());
        }
    }

    private static Node assertion(int kind) {
        Node n = new Node(Node.ASSERT);
        n.value = kind;
        return n;
    }

    private CharSet dot() {
        if (has(Pattern.DOTALL)) {
            return CharSet.range(0, Character.MAX_CODE_POINT).seal();
        }
        if (has(Pattern.UNIX_LINES)) {
            return CharSet.complement(CharSet.single('\n')).seal();
        }
        return CharSet.complement(CharSet.ranges(new int[] {'\n', '\n', '\r', '\r', 0x85, 0x85, 0x2028, 0x2029})).seal();
    }

    private Node quantifier(Node atom) {
        int c = peek();
        int min;
        int max;
        if (c == '*') {
            min = 0;
            max = -1;
            pos++;
        } else if (c == '+') {
            min = 1;
            max = -1;
            pos++;
        } else if (c == '?') {
            min = 0;
            max = 1;
            pos++;
        } else if (c == '{') {
            pos++;
            if (pos >= length || !isDigit(pattern.charAt(pos))) {
                throw error("Illegal repetition", pos);
            }
            min = count();
            max = min;
            if (pos < length && pattern.charAt(pos) == ',') {
                pos++;
                max = pos < length && isDigit(pattern.charAt(pos)) ? count() : -1;
            }
            if (pos >= length || pattern.charAt(pos) != '}') {
                throw error("Unclosed counted closure", pos);
            }
            if (max >= 0 && max < min) {
                throw error("Illegal repetition range", pos);
            }
            pos++;
        } else {
            return atom;
        }
        Node n = Node.of(Node.REPEAT, Node.GREEDY, atom);
        n.min = min;
        n.max = max;
        c = peek();
        if (c == '?') {
            pos++;
            n.value = Node.LAZY;
        } else if (c == '+') {
            pos++;
            n.value = Node.POSSESSIVE;
        }
        return n;
    }

    private static boolean isDigit(int c) {
        return c >= '0' && c <= '9';
    }

    private int count() {
        long value = 0;
        while (pos < length && isDigit(pattern.charAt(pos))) {
            value = value * 10 + (pattern.charAt(pos) - '0');
            if (value > Integer.MAX_VALUE) {
                throw error("Illegal repetition range", pos);
            }
            pos++;
        }
        return (int) value;
    }

    /** After '(': a group, a look-around, or inline flags (null). */
    private Node group() {
        int kind = Node.GROUP;
        int number = 0;
        int savedFlags = flags;
        if (pos < length && pattern.charAt(pos) == '?') {
            pos++;
            int c = pos < length ? pattern.charAt(pos) : -1;
            if (c == ':') {
                pos++;
            } else if (c == '=' || c == '!') {
                pos++;
                kind = Node.LOOK;
                number = c == '=' ? Node.AHEAD : Node.NOT_AHEAD;
            } else if (c == '>') {
                pos++;
                kind = Node.ATOMIC;
            } else if (c == '<') {
                pos++;
                c = pos < length ? pattern.charAt(pos) : -1;
                if (c != '=' && c != '!') {
                    throw error("Unknown look-behind group", pos);
                }
                pos++;
                kind = Node.LOOK;
                number = c == '=' ? Node.BEHIND : Node.NOT_BEHIND;
            } else if (c == '$' || c == '@') {
                throw error("Unknown group type", pos);
            } else if (inlineFlags()) {
                return null;
            }
        } else {
            number = ++groupCount;
        }
        Node body = expression();
        if (peek() != ')') {
            throw error("Unclosed group", length);
        }
        if (kind == Node.LOOK && number >= Node.BEHIND && body.maxLength() < 0) {
            throw error("Look-behind group does not have an obvious maximum length", pos - 1);
        }
        pos++;
        flags = savedFlags;
        Node n = Node.of(kind, number, body);
        return n;
    }

    /**
     * Reads the letters of "(?idmsux-idmsux)" or "(?idmsux-idmsux:"; true when the group
     * ended with ')' (the flags hold for the rest of the enclosing group), false when a ':'
     * opens a group under them.
     */
    private boolean inlineFlags() {
        boolean on = true;
        while (pos < length) {
            char c = pattern.charAt(pos);
            int flag;
            switch (c) {
            case 'i': flag = Pattern.CASE_INSENSITIVE; break;
            case 'd': flag = Pattern.UNIX_LINES; break;
            case 'm': flag = Pattern.MULTILINE; break;
            case 's': flag = Pattern.DOTALL; break;
            case 'u': flag = Pattern.UNICODE_CASE; break;
            case 'x': flag = Pattern.COMMENTS; break;
            case 'c': flag = Pattern.CANON_EQ; break;
            case '-':
                on = false;
                pos++;
                continue;
            case ')':
                pos++;
                return true;
            case ':':
                pos++;
                return false;
            default:
                throw error("Unknown inline modifier", pos);
            }
            flags = on ? flags | flag : flags & ~flag;
            pos++;
        }
        throw error("Unknown inline modifier", pos);
    }

    /**
     * After a backslash: a character (CHAR node), a class (SET), an anchor (ASSERT) or a
     * back-reference (BACKREF). In a class only characters and classes are allowed.
     */
    private Node escape(boolean inClass) {
        if (pos >= length) {
            throw error("Unexpected internal error", pos);
        }
        int at = pos;
        int c = pattern.charAt(pos++);
        switch (c) {
        case '0':
            return Node.charNode(octal());
        case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
            if (inClass) {
                break;
            }
            return backReference(c - '0');
        case 'a': return Node.charNode(7);
        case 'e': return Node.charNode(27);
        case 'f': return Node.charNode('\f');
        case 'n': return Node.charNode('\n');
        case 'r': return Node.charNode('\r');
        case 't': return Node.charNode('\t');
        case 'c':
            if (pos >= length) {
                throw error("Illegal control escape sequence", at);
            }
            return Node.charNode(pattern.charAt(pos++) ^ 64);
        case 'x':
            return Node.charNode(hex(2, "Illegal hexadecimal escape sequence"));
        case 'u':
            return Node.charNode(unicodeEscape());
        case 'd': return Node.setNode(digits());
        case 'D': return Node.setNode(CharSet.complement(digits()).seal());
        case 's': return Node.setNode(spaces());
        case 'S': return Node.setNode(CharSet.complement(spaces()).seal());
        case 'w': return Node.setNode(wordChars());
        case 'W': return Node.setNode(CharSet.complement(wordChars()).seal());
        case 'p':
        case 'P':
            return Node.setNode(property(c == 'P'));
        case 'b': case 'B': case 'A': case 'G': case 'Z': case 'z':
            if (inClass) {
                break;
            }
            return assertion(anchor(c));
        default:
            if (!CharSet.isAsciiLetter(c)) {
                pos = at;
                return Node.charNode(readCodePoint());
            }
        }
        throw error("Illegal/unsupported escape sequence", at);
    }

    private int anchor(int c) {
        switch (c) {
        case 'b': return Assertion.WORD_BOUNDARY;
        case 'B': return Assertion.NOT_WORD_BOUNDARY;
        case 'A': return Assertion.BEGIN_INPUT;
        case 'G': return Assertion.LAST_MATCH;
        case 'z': return Assertion.END_INPUT;
        default: return has(Pattern.UNIX_LINES) ? Assertion.UNIX_FINAL_END : Assertion.FINAL_END;
        }
    }

    private Node backReference(int first) {
        int number = first;
        while (pos < length && isDigit(pattern.charAt(pos))) {
            int longer = number * 10 + (pattern.charAt(pos) - '0');
            if (longer > groupCount) {
                break;
            }
            number = longer;
            pos++;
        }
        Node n = new Node(Node.BACKREF);
        n.value = number;
        n.min = !has(Pattern.CASE_INSENSITIVE) ? Assertion.CASE_EXACT
            : has(Pattern.UNICODE_CASE) ? Assertion.CASE_UNICODE : Assertion.CASE_ASCII;
        return n;
    }

    /** \0n, \0nn or \0mnn (m at most 3). */
    private int octal() {
        if (pos >= length || !isOctal(pattern.charAt(pos))) {
            throw error("Illegal octal escape sequence", pos);
        }
        int first = pattern.charAt(pos++) - '0';
        if (pos >= length || !isOctal(pattern.charAt(pos))) {
            return first;
        }
        int value = first * 8 + (pattern.charAt(pos++) - '0');
        if (first <= 3 && pos < length && isOctal(pattern.charAt(pos))) {
            value = value * 8 + (pattern.charAt(pos++) - '0');
        }
        return value;
    }

    private static boolean isOctal(char c) {
        return c >= '0' && c <= '7';
    }

    private int hex(int digits, String description) {
        int value = 0;
        for (int i = 0; i < digits; i++) {
            int d = pos < length ? hexDigit(pattern.charAt(pos)) : -1;
            if (d < 0) {
                throw error(description, pos);
            }
            value = value * 16 + d;
            pos++;
        }
        return value;
    }

    private static int hexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        c |= 0x20;
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    }

    /** \\uhhhh, a high surrogate joined with a following \\uhhhh low surrogate. */
    private int unicodeEscape() {
        int value = hex(4, "Illegal Unicode escape sequence");
        if (Character.isHighSurrogate((char) value) && pattern.startsWith("\\u", pos)) {
            int save = pos;
            pos += 2;
            int low = hex(4, "Illegal Unicode escape sequence");
            if (Character.isLowSurrogate((char) low)) {
                return Character.toCodePoint((char) value, (char) low);
            }
            pos = save;
        }
        return value;
    }

    private static CharSet digits() {
        return CharSet.range('0', '9').seal();
    }

    private static CharSet spaces() {
        return CharSet.ranges(new int[] {'\t', '\r', ' ', ' '}).seal();
    }

    private static CharSet wordChars() {
        return CharSet.ranges(new int[] {'a', 'z', 'A', 'Z', '_', '_', '0', '9'}).seal();
    }

    /** After \p or \P: {Name} or a one-letter name. */
    private CharSet property(boolean negated) {
        String name;
        int at;
        if (pos < length && pattern.charAt(pos) == '{') {
            int close = pattern.indexOf('}', pos);
            if (close < 0) {
                throw error("Unclosed character family", length);
            }
            name = pattern.substring(pos + 1, close);
            at = close;
            pos = close + 1;
        } else {
            at = pos;
            name = pos < length ? String.valueOf(pattern.charAt(pos++)) : "\u0000";
        }
        CharSet set = Properties.forName(name, has(Pattern.CASE_INSENSITIVE));
        if (set == null) {
            throw error("Unknown character property name {" + name + "}", at);
        }
        return negated ? CharSet.complement(set).seal() : set.seal();
    }

    /** After '[': the class up to its ']'. */
    private CharSet characterClass() {
        boolean negated = false;
        if (peek() == '^') {
            pos++;
            negated = true;
        }
        CharSet result = null;
        boolean first = true;
        while (true) {
            CharSet operand = classUnion(first);
            first = false;
            if (operand != null) {
                result = result == null ? operand : CharSet.intersection(result, operand);
            }
            int c = peek();
            if (c == ']') {
                pos++;
                break;
            }
            pos += 2; // "&&"
        }
        if (result == null) {
            result = CharSet.ranges(new int[0]);
        }
        return negated ? CharSet.complement(result) : result;
    }

    /** The items of a class up to "&&" or ']'; null when there are none. */
    private CharSet classUnion(boolean first) {
        ArrayList<CharSet> items = new ArrayList<CharSet>();
        while (true) {
            int c = peek();
            if (c == -1) {
                throw error("Unclosed character class", length - 1);
            }
            if (c == ']' && !(first && items.isEmpty())) {
                break;
            }
            if (c == '&' && pos + 1 < length && pattern.charAt(pos + 1) == '&') {
                break;
            }
            if (c == '[') {
                pos++;
                items.add(characterClass());
            } else if (c == '\\' && pos + 1 < length && pattern.charAt(pos + 1) == 'Q') {
                pos += 2;
                ArrayList<Node> quoted = quotedChars();
                for (int i = 0; i < quoted.size(); i++) {
                    Node n = quoted.get(i);
                    items.add(n.kind == Node.CHAR ? CharSet.single(n.value) : n.set);
                }
            } else {
                items.add(classItem());
            }
            first = false;
        }
        if (items.isEmpty()) {
            return null;
        }
        return items.size() == 1 ? items.get(0) : CharSet.union(items.toArray(new CharSet[items.size()]));
    }

    /** A character, a range, or an escaped class inside a class. */
    private CharSet classItem() {
        int lo;
        if (pattern.charAt(pos) == '\\') {
            pos++;
            Node n = escape(true);
            if (n.kind == Node.SET) {
                return n.set;
            }
            lo = n.value;
        } else {
            lo = readCodePoint();
        }
        if (peek() == '-' && pos + 1 < length) {
            char next = pattern.charAt(pos + 1);
            if (next != ']' && next != '[') {
                pos++;
                int hi;
                if (peek() == '\\') {
                    pos++;
                    int at = pos;
                    Node n = escape(true);
                    if (n.kind != Node.CHAR) {
                        throw error("Illegal character range", at);
                    }
                    hi = n.value;
                } else if (pos < length) {
                    hi = readCodePoint();
                } else {
                    throw error("Illegal character range", pos);
                }
                if (hi < lo) {
                    throw error("Illegal character range", pos - 1);
                }
                return rangeSet(lo, hi);
            }
        } else if (peek() == '-' && pos + 1 >= length) {
            throw error("Illegal character range", pos + 1);
        }
        return has(Pattern.CASE_INSENSITIVE) ? CharSet.caseless(lo, has(Pattern.UNICODE_CASE)) : CharSet.single(lo);
    }

    private CharSet rangeSet(int lo, int hi) {
        if (has(Pattern.CASE_INSENSITIVE)) {
            return CharSet.caselessRange(lo, hi, has(Pattern.UNICODE_CASE));
        }
        return CharSet.range(lo, hi);
    }
}
