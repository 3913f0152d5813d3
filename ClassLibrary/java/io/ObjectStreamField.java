package java.io;

/**
 * A serializable field: its name, its type as a descriptor (type), the descriptor's
 * first character (typeCode), whether it is primitive, and its class when known.
 */
public class ObjectStreamField implements Comparable<Object> {
    private final String name;
    private final String type;
    private int mods;
    private final boolean primitive;
    private final char typeCode;
    private Class<?> clazz;

    public ObjectStreamField(String name, Class<?> type) {
        if (name == null || type == null) {
            throw new NullPointerException();
        }
        this.name = name;
        this.clazz = type;
        this.type = descriptorOf(type);
        this.typeCode = this.type.charAt(0);
        this.primitive = type.isPrimitive();
    }

    private static String descriptorOf(Class<?> c) {
        if (c.isArray()) {
            return c.getName().replace('.', '/');
        }
        if (!c.isPrimitive()) {
            return "L" + c.getName().replace('.', '/') + ";";
        }
        String n = c.getName();
        if (n.equals("boolean")) {
            return "Z";
        }
        if (n.equals("long")) {
            return "J";
        }
        return String.valueOf(Character.toUpperCase(n.charAt(0)));
    }

    public String getName() {
        return name;
    }

    public Class<?> getType() {
        return clazz;
    }

    public char getTypeCode() {
        return typeCode;
    }

    public String getTypeString() {
        return primitive ? null : type;
    }

    public boolean isPrimitive() {
        return primitive;
    }

    /** Primitive fields first, then by name. */
    public int compareTo(Object other) {
        ObjectStreamField f = (ObjectStreamField) other;
        if (primitive != f.primitive) {
            return primitive ? -1 : 1;
        }
        return name.compareTo(f.name);
    }

    public String toString() {
        return type + " " + name;
    }
}
