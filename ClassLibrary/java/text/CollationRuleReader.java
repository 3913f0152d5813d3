package java.text;

/**
 * Reads collation rules as a sequence of relations and resets, each with its text.
 *
 * Unquoted white space is skipped everywhere. A text runs up to the next relation, reset or
 * '@'; in it, a quote starts or ends quoted text, in which anything stands for itself, and
 * two quotes stand for one quote. The other syntax characters (the ASCII punctuation) must
 * be quoted. '@' after the first relation turns on French secondary order.
 */
final class CollationRuleReader {
    private final String rules;
    private int pos;
    private int relation;
    private String text;
    private boolean frenchSecondary;

    CollationRuleReader(String rules) throws ParseException {
        if (rules.length() == 0) {
            throw new ParseException("Build rules empty.", 0);
        }
        this.rules = rules;
    }

    boolean frenchSecondary() {
        return frenchSecondary;
    }

    int relation() {
        return relation;
    }

    String text() {
        return text;
    }

    /** Reads the next relation or reset; false at the end of the rules. */
    boolean next() throws ParseException {
        skipWhitespace();
        while (pos < rules.length() && rules.charAt(pos) == '@' && pos > 0) {
            frenchSecondary = true;
            pos++;
            skipWhitespace();
        }
        if (pos >= rules.length()) {
            return false;
        }
        relation = relationOf(rules.charAt(pos));
        if (relation < 0) {
            throw new ParseException("missing char (=,;<&) : " + rules.substring(pos), pos);
        }
        pos++;
        StringBuilder chars = new StringBuilder();
        boolean inQuote = false;
        while (pos < rules.length()) {
            char c = rules.charAt(pos);
            if (c == '\'') {
                if (pos + 1 < rules.length() && rules.charAt(pos + 1) == '\'') {
                    chars.append(c);
                    pos += 2;
                } else {
                    inQuote = !inQuote;
                    pos++;
                }
                continue;
            }
            if (inQuote) {
                chars.append(c);
                pos++;
                continue;
            }
            if (isWhitespace(c)) {
                pos++;
                continue;
            }
            if (relationOf(c) >= 0 || c == '@') {
                break;
            }
            if (isSyntax(c)) {
                throw new ParseException("Unquoted punctuation character : " + Integer.toHexString(c), pos);
            }
            chars.append(c);
            pos++;
        }
        if (chars.length() == 0) {
            throw new ParseException("missing chars (=,;<&): " + rules.substring(pos), pos);
        }
        text = chars.toString();
        return true;
    }

    private void skipWhitespace() {
        while (pos < rules.length() && isWhitespace(rules.charAt(pos))) {
            pos++;
        }
    }

    private static int relationOf(char c) {
        switch (c) {
            case '<':
                return CollationTable.PRIMARY;
            case ';':
                return CollationTable.SECONDARY;
            case ',':
                return CollationTable.TERTIARY;
            case '=':
                return CollationTable.IDENTICAL;
            case '&':
                return CollationTable.RESET;
            default:
                return -1;
        }
    }

    private static boolean isWhitespace(char c) {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20;
    }

    /** The ASCII punctuation, which a text must quote. */
    private static boolean isSyntax(char c) {
        return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60)
            || (c >= 0x7B && c <= 0x7E);
    }
}
