package java.io;

/**
 * Splits a character stream into tokens: words, numbers, quoted strings, single ordinary
 * characters, and (when significant) line ends. Each of the characters 0 to 255 has a
 * set of attributes that the syntax methods change; characters above 255 count as word
 * characters.
 */
public class StreamTokenizer {
    public static final int TT_EOF = -1;
    public static final int TT_EOL = '\n';
    public static final int TT_NUMBER = -2;
    public static final int TT_WORD = -3;
    /** The type before the first token is read. */
    private static final int NO_TOKEN_YET = -4;

    public int ttype = NO_TOKEN_YET;
    public String sval;
    public double nval;

    // Character attributes; a character may be a word character and a digit at once.
    private static final byte IS_BLANK = 1;
    private static final byte IS_DIGIT = 2;
    private static final byte IS_WORD = 4;
    private static final byte IS_QUOTE = 8;
    private static final byte IS_COMMENT = 16;

    // The look-ahead when nothing is held: read the next character; AFTER_CR: read it, and
    // read once more if it is the '\n' of a "\r\n" whose '\r' was reported as a line end.
    private static final int NOTHING_HELD = Integer.MAX_VALUE;
    private static final int AFTER_CR = Integer.MAX_VALUE - 1;

    private final byte[] attributes = new byte[256];
    private Reader reader;
    private InputStream input;
    private int lookahead = NOTHING_HELD;
    private int line = 1;
    private boolean repeatLast;
    private boolean eolSignificant;
    private boolean slashStar;
    private boolean slashSlash;
    private boolean lowerCase;
    private char[] text = new char[32];

    private StreamTokenizer() {
        wordChars('a', 'z');
        wordChars('A', 'Z');
        wordChars(128 + 32, 255);
        whitespaceChars(0, ' ');
        commentChar('/');
        quoteChar('"');
        quoteChar('\'');
        parseNumbers();
    }

    /** @deprecated reads bytes as characters; use the Reader form. */
    public StreamTokenizer(InputStream is) {
        this();
        if (is == null) {
            throw new NullPointerException();
        }
        input = is;
    }

    public StreamTokenizer(Reader r) {
        this();
        if (r == null) {
            throw new NullPointerException();
        }
        reader = r;
    }

    // ---- the syntax table

    /** Makes every character ordinary. */
    public void resetSyntax() {
        for (int i = 0; i < attributes.length; i++) {
            attributes[i] = 0;
        }
    }

    public void wordChars(int low, int hi) {
        for (int c = Math.max(low, 0); c <= Math.min(hi, 255); c++) {
            attributes[c] |= IS_WORD;
        }
    }

    public void whitespaceChars(int low, int hi) {
        for (int c = Math.max(low, 0); c <= Math.min(hi, 255); c++) {
            attributes[c] = IS_BLANK;
        }
    }

    public void ordinaryChars(int low, int hi) {
        for (int c = Math.max(low, 0); c <= Math.min(hi, 255); c++) {
            attributes[c] = 0;
        }
    }

    public void ordinaryChar(int ch) {
        if (ch >= 0 && ch < attributes.length) {
            attributes[ch] = 0;
        }
    }

    public void commentChar(int ch) {
        if (ch >= 0 && ch < attributes.length) {
            attributes[ch] = IS_COMMENT;
        }
    }

    public void quoteChar(int ch) {
        if (ch >= 0 && ch < attributes.length) {
            attributes[ch] = IS_QUOTE;
        }
    }

    /** Digits, '.' and '-' start numbers. */
    public void parseNumbers() {
        for (int c = '0'; c <= '9'; c++) {
            attributes[c] |= IS_DIGIT;
        }
        attributes['.'] |= IS_DIGIT;
        attributes['-'] |= IS_DIGIT;
    }

    public void eolIsSignificant(boolean flag) {
        eolSignificant = flag;
    }

    public void slashStarComments(boolean flag) {
        slashStar = flag;
    }

    public void slashSlashComments(boolean flag) {
        slashSlash = flag;
    }

    public void lowerCaseMode(boolean fl) {
        lowerCase = fl;
    }

    // ---- reading

    private int read() throws IOException {
        return reader != null ? reader.read() : input.read();
    }

    private byte attributesOf(int c) {
        return c < 0 ? IS_BLANK : c < 256 ? attributes[c] : IS_WORD;
    }

    /** The next token's type, also left in ttype; sval and nval hold its text or value. */
    public int nextToken() throws IOException {
        if (repeatLast) {
            repeatLast = false;
            return ttype;
        }
        sval = null;
        while (true) {
            int c = lookahead;
            lookahead = NOTHING_HELD;
            if (c == AFTER_CR) {
                c = read();
                if (c == '\n') {
                    c = NOTHING_HELD;
                }
            }
            if (c == NOTHING_HELD) {
                c = read();
            }
            if (c < 0) {
                return ttype = TT_EOF;
            }
            byte kind = attributesOf(c);
            if ((kind & IS_BLANK) != 0) {
                if (c == '\r' || c == '\n') {
                    line++;
                    if (eolSignificant) {
                        lookahead = c == '\r' ? AFTER_CR : NOTHING_HELD;
                        return ttype = TT_EOL;
                    }
                    if (c == '\r') {
                        lookahead = AFTER_CR;
                    }
                }
                continue;
            }
            if ((kind & IS_DIGIT) != 0) {
                return readNumber(c);
            }
            if ((kind & IS_WORD) != 0) {
                return readWord(c);
            }
            if ((kind & IS_QUOTE) != 0) {
                return readQuoted(c);
            }
            if (c == '/' && (slashSlash || slashStar)) {
                int next = read();
                if (next == '*' && slashStar) {
                    if (!skipBlockComment()) {
                        return ttype = TT_EOF;
                    }
                    continue;
                }
                if (next == '/' && slashSlash || (attributes['/'] & IS_COMMENT) != 0) {
                    lookahead = skipToLineEnd();
                    continue;
                }
                lookahead = next;
                return ttype = '/';
            }
            if ((kind & IS_COMMENT) != 0) {
                lookahead = skipToLineEnd();
                continue;
            }
            return ttype = c;
        }
    }

    /** A number: an optional '-', digits with at most one '.'. A '-' alone is itself. */
    private int readNumber(int c) throws IOException {
        boolean negative = c == '-';
        if (negative) {
            c = read();
            if (c != '.' && (c < '0' || c > '9')) {
                lookahead = c;
                return ttype = '-';
            }
        }
        double value = 0;
        int decimals = 0;
        boolean point = false;
        for (;; c = read()) {
            if (c == '.' && !point) {
                point = true;
            } else if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
                if (point) {
                    decimals++;
                }
            } else {
                break;
            }
        }
        lookahead = c;
        if (decimals > 0) {
            double divisor = 10;
            for (int i = 1; i < decimals; i++) {
                divisor *= 10;
            }
            value /= divisor;
        }
        nval = negative ? -value : value;
        return ttype = TT_NUMBER;
    }

    /** A word: a word character followed by word characters and digits. */
    private int readWord(int c) throws IOException {
        int n = 0;
        do {
            append(n++, c);
            c = read();
        } while ((attributesOf(c) & (IS_WORD | IS_DIGIT)) != 0);
        lookahead = c;
        sval = new String(text, 0, n);
        if (lowerCase) {
            sval = sval.toLowerCase();
        }
        return ttype = TT_WORD;
    }

    /**
     * A quoted string up to the same quote, a line end (left for the next token) or the
     * end of the stream, with the escapes \a \b \f \n \r \t \v, octal \0 to \377, and a
     * backslash before any other character standing for that character.
     */
    private int readQuoted(int quote) throws IOException {
        int n = 0;
        int c = read();
        while (c >= 0 && c != quote && c != '\n' && c != '\r') {
            if (c != '\\') {
                append(n++, c);
                c = read();
                continue;
            }
            int escaped = read();
            if (escaped >= '0' && escaped <= '7') {
                int value = escaped - '0';
                c = read();
                if (c >= '0' && c <= '7') {
                    value = value * 8 + (c - '0');
                    c = read();
                    if (c >= '0' && c <= '7' && escaped <= '3') {
                        value = value * 8 + (c - '0');
                        c = read();
                    }
                }
                append(n++, value);
                continue;
            }
            append(n++, unescaped(escaped));
            c = read();
        }
        lookahead = c == quote ? NOTHING_HELD : c;
        sval = new String(text, 0, n);
        return ttype = quote;
    }

    private static int unescaped(int c) {
        switch (c) {
        case 'a':
            return 7;
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return 11;
        default:
            return c;
        }
    }

    private void append(int at, int c) {
        if (at == text.length) {
            char[] grown = new char[text.length * 2];
            System.arraycopy(text, 0, grown, 0, at);
            text = grown;
        }
        text[at] = (char) c;
    }

    /** Skips to the end of a C comment, counting its lines; false at the end of the stream. */
    private boolean skipBlockComment() throws IOException {
        int previous = 0;
        int c = read();
        while (c != '/' || previous != '*') {
            if (c == '\r') {
                line++;
                c = read();
                if (c == '\n') {
                    c = read();
                }
            } else if (c == '\n') {
                line++;
                c = read();
            }
            if (c < 0) {
                return false;
            }
            previous = c;
            c = read();
        }
        return true;
    }

    /** Skips a line comment; the line end (or -1) that ends it, not yet read as a token. */
    private int skipToLineEnd() throws IOException {
        int c;
        do {
            c = read();
        } while (c != '\n' && c != '\r' && c >= 0);
        return c;
    }

    /** The next nextToken returns the current token again. */
    public void pushBack() {
        if (ttype != NO_TOKEN_YET) {
            repeatLast = true;
        }
    }

    public int lineno() {
        return line;
    }

    public String toString() {
        String token;
        switch (ttype) {
        case TT_EOF:
            token = "EOF";
            break;
        case TT_EOL:
            token = "EOL";
            break;
        case TT_WORD:
            token = sval;
            break;
        case TT_NUMBER:
            token = "n=" + nval;
            break;
        case NO_TOKEN_YET:
            token = "NOTHING";
            break;
        default:
            if (ttype < 256 && (attributes[ttype] & IS_QUOTE) != 0) {
                token = sval;
            } else {
                token = "'" + (char) ttype + "'";
            }
            break;
        }
        return "Token[" + token + "], line " + line;
    }
}
