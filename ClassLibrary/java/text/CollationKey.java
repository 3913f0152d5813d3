package java.text;

/**
 * A string's sort key under a collator: comparing two keys of the same collator gives what
 * comparing their strings with that collator gives, and is faster where strings are compared
 * many times.
 */
public abstract class CollationKey implements Comparable<CollationKey> {
    private final String source;

    protected CollationKey(String source) {
        if (source == null) {
            throw new NullPointerException();
        }
        this.source = source;
    }

    public abstract int compareTo(CollationKey target);

    public String getSourceString() {
        return source;
    }

    public abstract byte[] toByteArray();
}
