package java.util;

/** A bundle whose keys and values come from getContents, read once when first needed. */
public abstract class ListResourceBundle extends ResourceBundle {
    private HashMap<String, Object> table;

    public ListResourceBundle() {
    }

    /** Pairs of a String key and its value. */
    protected abstract Object[][] getContents();

    public final Object handleGetObject(String key) {
        if (key == null) {
            throw new NullPointerException();
        }
        return table().get(key);
    }

    /** This bundle's keys, then those of its parents that it does not hold. */
    public Enumeration<String> getKeys() {
        LinkedHashSet<String> keys = new LinkedHashSet<String>(table().keySet());
        if (parent != null) {
            keys.addAll(Collections.list(parent.getKeys()));
        }
        return Collections.enumeration(keys);
    }

    protected Set<String> handleKeySet() {
        return table().keySet();
    }

    private synchronized HashMap<String, Object> table() {
        if (table == null) {
            Object[][] contents = getContents();
            HashMap<String, Object> made = new HashMap<String, Object>();
            for (int i = 0; i < contents.length; i++) {
                String key = (String) contents[i][0];
                Object value = contents[i][1];
                if (key == null || value == null) {
                    throw new NullPointerException();
                }
                made.put(key, value);
            }
            table = made;
        }
        return table;
    }
}
