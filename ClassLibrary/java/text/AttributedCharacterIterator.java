package java.text;

import java.util.Map;
import java.util.Set;

/**
 * A CharacterIterator over text whose characters carry attributes. A run with respect to a
 * set of attributes is a maximal range over which each of them has the same value (or none).
 */
public interface AttributedCharacterIterator extends CharacterIterator {

    /** The key of an attribute; two keys are equal only when they are the same object. */
    public static class Attribute implements java.io.Serializable {
        private static final long serialVersionUID = -9142742483513960612L;

        /** The attributes of this class itself by name, so that deserialization finds them again. */
        private static final Map<String, Attribute> INSTANCES = new java.util.HashMap<String, Attribute>(7);

        public static final Attribute LANGUAGE = new Attribute("language");
        public static final Attribute READING = new Attribute("reading");
        public static final Attribute INPUT_METHOD_SEGMENT = new Attribute("input_method_segment");

        private final String name;

        protected Attribute(String name) {
            this.name = name;
            if (getClass() == Attribute.class) {
                INSTANCES.put(name, this);
            }
        }

        public final boolean equals(Object obj) {
            return super.equals(obj);
        }

        public final int hashCode() {
            return super.hashCode();
        }

        public String toString() {
            return getClass().getName() + "(" + name + ")";
        }

        protected String getName() {
            return name;
        }

        protected Object readResolve() throws java.io.InvalidObjectException {
            if (getClass() != Attribute.class) {
                throw new java.io.InvalidObjectException("subclass didn't correctly implement readResolve");
            }
            Attribute instance = INSTANCES.get(name);
            if (instance == null) {
                throw new java.io.InvalidObjectException("unknown attribute name");
            }
            return instance;
        }
    }

    int getRunStart();

    int getRunStart(Attribute attribute);

    int getRunStart(Set<? extends Attribute> attributes);

    int getRunLimit();

    int getRunLimit(Attribute attribute);

    int getRunLimit(Set<? extends Attribute> attributes);

    Map<Attribute, Object> getAttributes();

    Object getAttribute(Attribute attribute);

    Set<Attribute> getAllAttributeKeys();
}
