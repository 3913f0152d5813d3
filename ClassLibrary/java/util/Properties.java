package java.util;

import java.io.IOException;
import java.io.OutputStream;

/** String keys and values, with a table of defaults consulted for missing keys. */
public class Properties extends Hashtable<Object, Object> {
    protected Properties defaults;

    public Properties() {
    }

    public Properties(Properties defaults) {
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

    public Enumeration<?> propertyNames() {
        return keys();
    }

    /** Writes the properties in the text form of store; I/O errors are ignored. */
    public void save(OutputStream out, String comments) {
        try {
            store(out, comments);
        } catch (IOException ignored) {
            // save never reported errors; store does.
        }
    }

    public synchronized void store(OutputStream out, String comments) throws IOException {
        StringBuilder b = new StringBuilder();
        if (comments != null) {
            b.append('#').append(comments).append('\n');
        }
        for (Enumeration<Object> e = keys(); e.hasMoreElements();) {
            Object key = e.nextElement();
            escape(b, String.valueOf(key), true);
            b.append('=');
            escape(b, String.valueOf(get(key)), false);
            b.append('\n');
        }
        String text = b.toString();
        byte[] bytes = new byte[text.length()];
        for (int i = 0; i < bytes.length; i++) {
            char c = text.charAt(i);
            bytes[i] = (byte) (c < 0x80 ? c : '?');
        }
        out.write(bytes);
        out.flush();
    }

    private static void escape(StringBuilder b, String s, boolean key) {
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
            } else if (c < 0x20 || c > 0x7e) {
                b.append("\\u");
                String hex = "0123456789ABCDEF";
                b.append(hex.charAt(c >> 12 & 15)).append(hex.charAt(c >> 8 & 15));
                b.append(hex.charAt(c >> 4 & 15)).append(hex.charAt(c & 15));
            } else {
                b.append(c);
            }
        }
    }
}
