package java.util.regex;

/**
 * The zero-width tests: anchors, line boundaries, word boundaries and \G, as the platform
 * defines them, with the end-of-input reports they make (hitEnd when a test looked at the
 * end, requireEnd when more input could have made it fail).
 */
final class Assertion {
    static final int BEGIN_INPUT = 0;       // \A, and ^ without MULTILINE
    static final int END_INPUT = 1;         // \z
    static final int FINAL_END = 2;         // \Z, and $ without MULTILINE
    static final int LINE_START = 3;        // ^ with MULTILINE
    static final int LINE_END = 4;          // $ with MULTILINE
    static final int UNIX_FINAL_END = 5;    // the same three with UNIX_LINES
    static final int UNIX_LINE_START = 6;
    static final int UNIX_LINE_END = 7;
    static final int WORD_BOUNDARY = 8;
    static final int NOT_WORD_BOUNDARY = 9;
    static final int LAST_MATCH = 10;       // \G

    // How a back-reference compares characters.
    static final int CASE_EXACT = 0;
    static final int CASE_ASCII = 1;
    static final int CASE_UNICODE = 2;

    private Assertion() {
    }

    static boolean check(Input in, int kind, int i) {
        switch (kind) {
        case BEGIN_INPUT:
            return i == (in.anchoring ? in.from : 0);
        case END_INPUT:
            if (i == (in.anchoring ? in.to : in.length)) {
                in.hitEnd = true;
                return true;
            }
            return false;
        case FINAL_END:
            return finalEnd(in, i);
        case LINE_START:
        case UNIX_LINE_START:
            return lineStart(in, i, kind == UNIX_LINE_START);
        case LINE_END:
            return lineEnd(in, i);
        case UNIX_FINAL_END:
        case UNIX_LINE_END:
            return unixEnd(in, i, kind == UNIX_LINE_END);
        case WORD_BOUNDARY:
        case NOT_WORD_BOUNDARY:
            return wordBoundary(in, i) == (kind == WORD_BOUNDARY);
        default:
            return i == in.lastMatch;
        }
    }

    static boolean isLineTerminator(char c) {
        return c == '\n' || c == '\r' || c == '\u0085' || c == '\u2028' || c == '\u2029';
    }

    /** Reached the end: true, and more input could change that. */
    private static boolean atEnd(Input in) {
        in.hitEnd = true;
        in.requireEnd = true;
        return true;
    }

    /** At the end, or before a line terminator that ends the input. */
    private static boolean finalEnd(Input in, int i) {
        int end = in.anchoring ? in.to : in.length;
        if (i < end - 2) {
            return false;
        }
        if (i == end - 2 && !(in.chars[i] == '\r' && in.chars[i + 1] == '\n')) {
            return false;
        }
        if (i < end) {
            char c = in.chars[i];
            if (c == '\n' ? i > 0 && in.chars[i - 1] == '\r' : !isLineTerminator(c)) {
                return false;
            }
        }
        return atEnd(in);
    }

    /** At the end or before any line terminator (not between \r and \n). */
    private static boolean lineEnd(Input in, int i) {
        int end = in.anchoring ? in.to : in.length;
        if (i < end) {
            char c = in.chars[i];
            if (c == '\n') {
                return !(i > 0 && in.chars[i - 1] == '\r');
            }
            return isLineTerminator(c);
        }
        return atEnd(in);
    }

    private static boolean unixEnd(Input in, int i, boolean multiline) {
        int end = in.anchoring ? in.to : in.length;
        if (i < end) {
            if (in.chars[i] != '\n') {
                return false;
            }
            if (multiline) {
                return true;
            }
            if (i != end - 1) {
                return false;
            }
        }
        return atEnd(in);
    }

    /** After a line terminator or at the start, never at the end of input. */
    private static boolean lineStart(Input in, int i, boolean unix) {
        int start = in.anchoring ? in.from : 0;
        int end = in.anchoring ? in.to : in.length;
        if (i == end) {
            in.hitEnd = true;
            return false;
        }
        if (i > start) {
            char c = in.chars[i - 1];
            if (unix) {
                return c == '\n';
            }
            if (!isLineTerminator(c)) {
                return false;
            }
            if (c == '\r' && in.chars[i] == '\n') {
                return false;
            }
        }
        return true;
    }

    private static boolean wordBoundary(Input in, int i) {
        int start = in.transparent ? 0 : in.from;
        int end = in.transparent ? in.length : in.to;
        boolean left = false;
        boolean right = false;
        if (i > start) {
            left = isWordAt(in, in.codePointBefore(i, start), i - 1, start);
        }
        if (i < end) {
            right = isWordAt(in, in.codePointAt(i), i, start);
        } else {
            in.hitEnd = true;
            in.requireEnd = true;
        }
        return left != right;
    }

    /**
     * A word character: a letter, a digit or '_'; a non-spacing mark counts as one when
     * it follows a letter or digit (through other marks).
     */
    private static boolean isWordAt(Input in, int c, int at, int start) {
        if (c == '_' || isLetterOrDigit(c)) {
            return true;
        }
        if (CharSet.type(c) != Character.NON_SPACING_MARK) {
            return false;
        }
        for (int x = at - 1; x >= start; x--) {
            int base = in.chars[x];
            if (isLetterOrDigit(base)) {
                return true;
            }
            if (CharSet.type(base) != Character.NON_SPACING_MARK) {
                return false;
            }
        }
        return false;
    }

    static boolean isLetterOrDigit(int c) {
        return Character.isLetterOrDigit(c);
    }
}
