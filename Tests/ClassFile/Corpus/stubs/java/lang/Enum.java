package java.lang;

// The base of enum types, as much of it as the compiler needs for the parser's test classes.
public abstract class Enum<E extends Enum<E>> implements Comparable<E>, java.io.Serializable {
    private final String name;
    private final int ordinal;

    protected Enum(String name, int ordinal) {
        this.name = name;
        this.ordinal = ordinal;
    }

    public final String name() { return name; }
    public final int ordinal() { return ordinal; }
    public final int compareTo(E other) { return ordinal - ((Enum<?>) other).ordinal; }

    public static <T extends Enum<T>> T valueOf(Class<T> type, String name) {
        throw new IllegalArgumentException(name);
    }
}
