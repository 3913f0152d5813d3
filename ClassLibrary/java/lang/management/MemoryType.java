package java.lang.management;

/** The kind of a memory pool: the heap, or memory beside it. */
public enum MemoryType {
    HEAP("Heap memory"),
    NON_HEAP("Non-heap memory");

    private final String description;

    MemoryType(String description) {
        this.description = description;
    }

    public String toString() {
        return description;
    }
}
