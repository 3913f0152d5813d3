package java.util;

/** Splits a string into tokens at delimiter characters, optionally returning the delimiters too. */
public class StringTokenizer implements Enumeration<Object> {
    private final String text;
    private String delimiters;
    private final boolean returnDelims;
    private int position;

    public StringTokenizer(String text, String delim, boolean returnDelims) {
        if (text == null) {
            throw new NullPointerException();
        }
        this.text = text;
        this.delimiters = delim;
        this.returnDelims = returnDelims;
    }

    public StringTokenizer(String text, String delim) {
        this(text, delim, false);
    }

    public StringTokenizer(String text) {
        this(text, " \t\n\r\f", false);
    }

    private boolean isDelimiter(char c) {
        return delimiters != null && delimiters.indexOf(c) >= 0;
    }

    private int passDelimiters(int from) {
        if (delimiters == null) {
            throw new NullPointerException();
        }
        while (!returnDelims && from < text.length() && isDelimiter(text.charAt(from))) {
            from++;
        }
        return from;
    }

    private int tokenEnd(int from) {
        int i = from;
        while (i < text.length() && !isDelimiter(text.charAt(i))) {
            i++;
        }
        if (returnDelims && i == from && i < text.length()) {
            i++;
        }
        return i;
    }

    public boolean hasMoreTokens() {
        return passDelimiters(position) < text.length();
    }

    public String nextToken() {
        int start = passDelimiters(position);
        if (start >= text.length()) {
            throw new NoSuchElementException();
        }
        position = tokenEnd(start);
        return text.substring(start, position);
    }

    public String nextToken(String delim) {
        delimiters = delim;
        return nextToken();
    }

    public boolean hasMoreElements() {
        return hasMoreTokens();
    }

    public Object nextElement() {
        return nextToken();
    }

    public int countTokens() {
        int n = 0;
        int i = position;
        while (true) {
            i = passDelimiters(i);
            if (i >= text.length()) {
                return n;
            }
            i = tokenEnd(i);
            n++;
        }
    }
}
