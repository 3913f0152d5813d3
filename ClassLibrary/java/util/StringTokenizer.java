package java.util;

/** Splits a string into tokens at delimiter characters, optionally returning the delimiters too. */
public class StringTokenizer implements Enumeration<Object> {
    private final String str;
    private String delimiters;
    private final boolean returnDelims;
    private int position;

    public StringTokenizer(String str, String delim, boolean returnDelims) {
        if (str == null) {
            throw new NullPointerException();
        }
        this.str = str;
        this.delimiters = delim;
        this.returnDelims = returnDelims;
    }

    public StringTokenizer(String str, String delim) {
        this(str, delim, false);
    }

    public StringTokenizer(String str) {
        this(str, " \t\n\r\f", false);
    }

    private boolean isDelimiter(char c) {
        return delimiters != null && delimiters.indexOf(c) >= 0;
    }

    private int skipDelimiters(int from) {
        if (delimiters == null) {
            throw new NullPointerException();
        }
        while (!returnDelims && from < str.length() && isDelimiter(str.charAt(from))) {
            from++;
        }
        return from;
    }

    private int scanToken(int from) {
        int i = from;
        while (i < str.length() && !isDelimiter(str.charAt(i))) {
            i++;
        }
        if (returnDelims && i == from && i < str.length()) {
            i++;
        }
        return i;
    }

    public boolean hasMoreTokens() {
        return skipDelimiters(position) < str.length();
    }

    public String nextToken() {
        int start = skipDelimiters(position);
        if (start >= str.length()) {
            throw new NoSuchElementException();
        }
        position = scanToken(start);
        return str.substring(start, position);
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
            i = skipDelimiters(i);
            if (i >= str.length()) {
                return n;
            }
            i = scanToken(i);
            n++;
        }
    }
}
