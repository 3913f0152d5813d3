package java.util;

import java.io.IOException;
import java.io.InputStream;
import java.io.Reader;

/** A bundle read from a properties file (the format of Properties.load). */
public class PropertyResourceBundle extends ResourceBundle {
    private final Properties table = new Properties();

    /** Reads the stream as ISO 8859-1 text with Unicode escapes. */
    public PropertyResourceBundle(InputStream stream) throws IOException {
        table.load(stream);
    }

    public PropertyResourceBundle(Reader reader) throws IOException {
        table.load(reader);
    }

    public Object handleGetObject(String key) {
        if (key == null) {
            throw new NullPointerException();
        }
        return table.get(key);
    }

    /** This bundle's keys, then those of its parents that it does not hold. */
    public Enumeration<String> getKeys() {
        LinkedHashSet<String> keys = new LinkedHashSet<String>(table.stringPropertyNames());
        if (parent != null) {
            keys.addAll(Collections.list(parent.getKeys()));
        }
        return Collections.enumeration(keys);
    }

    protected Set<String> handleKeySet() {
        return table.stringPropertyNames();
    }
}
