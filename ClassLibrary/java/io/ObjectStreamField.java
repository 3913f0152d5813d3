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
    private final boolean unshared;
    private int offset;

    public ObjectStreamField(String name, Class<?> type) {
        this(name, type, false);
    }

    public ObjectStreamField(String name, Class<?> type, boolean unshared) {
        if (name == null || type == null) {
            throw new NullPointerException();
        }
        this.name = name;
        this.clazz = type;
        // Interned, so that a stream writes each type string once and refers back to it.
        this.type = descriptorOf(type).intern();
        this.typeCode = this.type.charAt(0);
        this.primitive = type.isPrimitive();
        this.unshared = unshared;
    }

    // A field as a stream describes it: its type code and, for references, the descriptor.
    ObjectStreamField(String name, String signature, boolean unshared) {
        this.name = name;
        this.type = signature;
        this.typeCode = signature.charAt(0);
        this.primitive = typeCode != 'L' && typeCode != '[';
        this.unshared = unshared;
        this.clazz = primitive ? primitiveClass(typeCode) : Object.class;
    }

    static Class<?> primitiveClass(char code) {
        switch (code) {
            case 'Z': return Boolean.TYPE;
            case 'B': return Byte.TYPE;
            case 'C': return Character.TYPE;
            case 'S': return Short.TYPE;
            case 'I': return Integer.TYPE;
            case 'J': return Long.TYPE;
            case 'F': return Float.TYPE;
            case 'D': return Double.TYPE;
            default: return null;
        }
    }

    String getSignature() {
        return type;
    }

    public boolean isUnshared() {
        return unshared;
    }

    public int getOffset() {
        return offset;
    }

    protected void setOffset(int offset) {
        this.offset = offset;
    }

    static String descriptorOf(Class<?> c) {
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
