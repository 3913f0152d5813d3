package javax.management.openmbean;

/** The type of an open data value: its Java class name, its type name and a description. */
public abstract class OpenType<T> implements java.io.Serializable {
    private static final long serialVersionUID = -9195195325186646468L;
    private final String className;
    private final String typeName;
    private final String description;

    protected OpenType(String className, String typeName, String description) throws OpenDataException {
        if (className == null || typeName == null || description == null) {
            throw new IllegalArgumentException();
        }
        this.className = className;
        this.typeName = typeName;
        this.description = description;
    }

    public String getClassName() {
        return className;
    }

    public String getTypeName() {
        return typeName;
    }

    public String getDescription() {
        return description;
    }

    public boolean isArray() {
        return className.startsWith("[");
    }

    public abstract boolean isValue(Object obj);

    public abstract boolean equals(Object obj);

    public abstract int hashCode();

    public abstract String toString();
}
