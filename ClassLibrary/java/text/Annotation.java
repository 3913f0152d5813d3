package java.text;

/**
 * An attribute value that belongs to the whole range it was given to: a run of it is never
 * merged with a neighbouring range that was given an equal value separately.
 */
public class Annotation {
    private final Object value;

    public Annotation(Object value) {
        this.value = value;
    }

    public Object getValue() {
        return value;
    }

    public String toString() {
        return getClass().getName() + "[value=" + value + "]";
    }
}
