package java.util;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.PrintStream;

/** String keys and values, with a table of defaults consulted for missing keys. */
public class Properties extends Hashtable<Object, Object> {
    protected Properties defaults;

    /**
     * The entries are laid out as the platform's Properties lays them out, so that they are
     * listed in the same order for the same insertions.
     */
    public Properties() {
        super(true, 8);
    }

    public Properties(Properties defaults) {
        super(true, 8);
        this.defaults = defaults;
    }

    public String getProperty(String key) {
        Object value = get(key);
        if (value instanceof String) {
            return (String) value;
        }
        return defaults != null ? defaults.getProperty(key) : null;
    }

    public String getProperty(String key, String fallback) {
        String value = getProperty(key);
        return value == null ? fallback : value;
    }

    public synchronized Object setProperty(String key, String value) {
        return put(key, value);
    }

    /** Every key, those of the defaults included. */
    public Enumeration<?> propertyNames() {
        Hashtable<Object, Object> all = new Hashtable<Object, Object>();
        collect(all, false);
        return all.keys();
    }

    /** The keys whose keys and values are strings, those of the defaults included. */
    public Set<String> stringPropertyNames() {
        Hashtable<Object, Object> all = new Hashtable<Object, Object>();
        collect(all, true);
        Set<String> names = new HashSet<String>();
        for (Enumeration<Object> e = all.keys(); e.hasMoreElements();) {
            names.add((String) e.nextElement());
        }
        return Collections.unmodifiableSet(names);
    }

    private synchronized void collect(Hashtable<Object, Object> into, boolean stringsOnly) {
        if (defaults != null) {
            defaults.collect(into, stringsOnly);
        }
        for (Enumeration<Object> e = keys(); e.hasMoreElements();) {
            Object key = e.nextElement();
            Object value = get(key);
            if (!stringsOnly || (key instanceof String && value instanceof String)) {
                into.put(key, value);
            }
        }
    }

    public void list(PrintStream out) {
        java.io.PrintWriter writer = new java.io.PrintWriter(out);
        list(writer);
        writer.flush();
    }

    /** "-- listing properties --", then key=value lines, values cut to 37 characters and "...". */
    public void list(java.io.PrintWriter out) {
        out.println("-- listing properties --");
        Hashtable<Object, Object> all = new Hashtable<Object, Object>();
        collect(all, false);
        for (Enumeration<Object> e = all.keys(); e.hasMoreElements();) {
            String key = (String) e.nextElement();
            String value = String.valueOf(all.get(key));
            if (value.length() > 40) {
                value = value.substring(0, 37) + "...";
            }
            out.println(key + "=" + value);
        }
    }

    /**
     * Reads key-value lines in ISO 8859-1: '#' or '!' starts a comment line, a backslash at
     * the end of a line continues it, the key ends at an unescaped '=', ':' or white space,
     * and the escapes of tab, newline, return, form feed and four-digit Unicode values are
     * decoded (any other escaped character stands for itself).
     */
    public synchronized void load(InputStream in) throws IOException {
        load(in, null);
    }

    /** The same text form read as characters: no byte is taken for ISO 8859-1. */
    public synchronized void load(java.io.Reader reader) throws IOException {
        load(null, reader);
    }

    /** Reads lines from the byte stream (ISO 8859-1) or, when it is null, from the reader. */
    private void load(InputStream bytes, java.io.Reader chars) throws IOException {
        Source in = new Source(bytes, chars);
        StringBuilder line = new StringBuilder();
        int c = in.read();
        while (c != -1) {
            line.setLength(0);
            // Skip white space that starts a line, and blank lines.
            while (c == ' ' || c == '\t' || c == '\f' || c == '\n' || c == '\r') {
                c = in.read();
            }
            if (c == -1) {
                break;
            }
            boolean comment = c == '#' || c == '!';
            boolean continued = false;
            while (c != -1 && c != '\n' && c != '\r') {
                line.append((char) c);
                c = in.read();
                if (c == '\n' || c == '\r' || c == -1) {
                    if (!comment && endsWithOddBackslashes(line)) {
                        line.setLength(line.length() - 1);
                        continued = true;
                    }
                }
                if (continued && (c == '\n' || c == '\r')) {
                    // The next physical line continues this one, without its leading white space.
                    int previous = c;
                    c = in.read();
                    if (previous == '\r' && c == '\n') {
                        c = in.read();
                    }
                    while (c == ' ' || c == '\t' || c == '\f') {
                        c = in.read();
                    }
                    continued = false;
                }
            }
            if (!comment) {
                parseLine(line);
            }
        }
    }

    /** One character at a time from a byte stream (ISO 8859-1) or a reader. */
    private static final class Source {
        private final InputStream bytes;
        private final java.io.Reader chars;

        Source(InputStream bytes, java.io.Reader chars) {
            this.bytes = bytes;
            this.chars = chars;
        }

        int read() throws IOException {
            if (bytes == null) {
                return chars.read();
            }
            int b = bytes.read();
            return b < 0 ? b : b & 0xff;
        }
    }

    private static boolean endsWithOddBackslashes(StringBuilder b) {
        int n = 0;
        for (int i = b.length() - 1; i >= 0 && b.charAt(i) == '\\'; i--) {
            n++;
        }
        return (n & 1) == 1;
    }

    private void parseLine(StringBuilder line) {
        int length = line.length();
        int keyEnd = 0;
        boolean escaped = false;
        while (keyEnd < length) {
            char c = line.charAt(keyEnd);
            if (!escaped && (c == '=' || c == ':' || c == ' ' || c == '\t' || c == '\f')) {
                break;
            }
            escaped = !escaped && c == '\\';
            keyEnd++;
        }
        int valueStart = keyEnd;
        while (valueStart < length && isSpace(line.charAt(valueStart))) {
            valueStart++;
        }
        if (valueStart < length && (line.charAt(valueStart) == '=' || line.charAt(valueStart) == ':')) {
            valueStart++;
            while (valueStart < length && isSpace(line.charAt(valueStart))) {
                valueStart++;
            }
        }
        put(unescape(line, 0, keyEnd), unescape(line, valueStart, length));
    }

    private static boolean isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\f';
    }

    private static String unescape(StringBuilder s, int from, int to) {
        StringBuilder b = new StringBuilder();
        int i = from;
        while (i < to) {
            char c = s.charAt(i++);
            if (c != '\\' || i >= to) {
                b.append(c);
                continue;
            }
            c = s.charAt(i++);
            if (c == 'u') {
                int value = 0;
                for (int n = 0; n < 4; n++) {
                    int d = i < to ? Character.digit(s.charAt(i++), 16) : -1;
                    if (d < 0) {
                        throw new IllegalArgumentException("Malformed \\uxxxx encoding.");
                    }
                    value = value * 16 + d;
                }
                b.append((char) value);
            } else {
                b.append(c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 'f' ? '\f' : c);
            }
        }
        return b.toString();
    }

    /** Writes the properties in the text form of store; I/O errors are ignored. */
    public void save(OutputStream out, String comments) {
        try {
            store(out, comments);
        } catch (IOException ignored) {
            // save never reported errors; store does.
        }
    }

    /**
     * Writes the comments (when given), a comment line with the current date and every
     * entry in the text form load reads, in ISO 8859-1: other characters as \\uXXXX.
     */
    public synchronized void store(OutputStream out, String comments) throws IOException {
        String text = storedText(comments, true);
        byte[] bytes = new byte[text.length()];
        for (int i = 0; i < bytes.length; i++) {
            char c = text.charAt(i);
            bytes[i] = (byte) (c < 0x100 ? c : '?');
        }
        out.write(bytes);
        out.flush();
    }

    /** The same text as characters, escaping only what the form itself needs. */
    public synchronized void store(java.io.Writer writer, String comments) throws IOException {
        writer.write(storedText(comments, false));
        writer.flush();
    }

    private String storedText(String comments, boolean escapeUnicode) {
        StringBuilder b = new StringBuilder();
        if (comments != null) {
            comment(b, comments);
        }
        b.append('#').append(new Date().toString()).append('\n');
        for (Enumeration<Object> e = keys(); e.hasMoreElements();) {
            Object key = e.nextElement();
            escape(b, (String) key, true, escapeUnicode);
            b.append('=');
            escape(b, (String) get(key), false, escapeUnicode);
            b.append('\n');
        }
        return b.toString();
    }

    /**
     * The comments as comment lines: each line break starts a new one (with '#' unless the
     * next line begins with '#' or '!'), characters above U+00FF become \\uXXXX.
     */
    private static void comment(StringBuilder b, String comments) {
        b.append('#');
        int n = comments.length();
        for (int i = 0; i < n; i++) {
            char c = comments.charAt(i);
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < n && comments.charAt(i + 1) == '\n') {
                    i++;
                }
                b.append('\n');
                if (i + 1 < n && comments.charAt(i + 1) != '#' && comments.charAt(i + 1) != '!') {
                    b.append('#');
                }
                if (i + 1 == n) {
                    b.append('#');
                }
            } else if (c > 0xff) {
                appendUnicode(b, c);
            } else {
                b.append(c);
            }
        }
        b.append('\n');
    }

    private static void appendUnicode(StringBuilder b, char c) {
        String hex = "0123456789ABCDEF";
        b.append("\\u");
        b.append(hex.charAt(c >> 12 & 15)).append(hex.charAt(c >> 8 & 15));
        b.append(hex.charAt(c >> 4 & 15)).append(hex.charAt(c & 15));
    }

    private static void escape(StringBuilder b, String s, boolean key, boolean escapeUnicode) {
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\\' || c == '=' || c == ':' || c == '#' || c == '!' || (c == ' ' && (key || i == 0))) {
                b.append('\\').append(c);
            } else if (c == '\n') {
                b.append("\\n");
            } else if (c == '\t') {
                b.append("\\t");
            } else if (c == '\r') {
                b.append("\\r");
            } else if (c == '\f') {
                b.append("\\f");
            } else if ((c < 0x20 || c > 0x7e) && escapeUnicode) {
                appendUnicode(b, c);
            } else {
                b.append(c);
            }
        }
    }
}
