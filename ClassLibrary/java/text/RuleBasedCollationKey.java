package java.text;

/**
 * The sort key of a RuleBasedCollator: the primary weights, a 0, the secondary weights plus
 * one, a 0, the tertiary weights plus one, as far as the strength goes, and at IDENTICAL
 * strength a 0 and the string itself. Keys compare as strings of these values.
 */
final class RuleBasedCollationKey extends CollationKey {
    private final String key;

    RuleBasedCollationKey(String source, String key) {
        super(source);
        this.key = key;
    }

    public int compareTo(CollationKey target) {
        int c = key.compareTo(((RuleBasedCollationKey) target).key);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }

    public boolean equals(Object target) {
        return target instanceof RuleBasedCollationKey && key.equals(((RuleBasedCollationKey) target).key);
    }

    public int hashCode() {
        return key.hashCode();
    }

    /** The key's values, two bytes each, high byte first. */
    public byte[] toByteArray() {
        byte[] bytes = new byte[key.length() * 2];
        for (int i = 0; i < key.length(); i++) {
            char c = key.charAt(i);
            bytes[2 * i] = (byte) (c >> 8);
            bytes[2 * i + 1] = (byte) c;
        }
        return bytes;
    }
}
