package javax.management.openmbean;

import java.util.Collection;

/** A structured value: items by name, with the composite type that describes them. */
public interface CompositeData {
    CompositeType getCompositeType();

    Object get(String key);

    Object[] getAll(String[] keys);

    boolean containsKey(String key);

    boolean containsValue(Object value);

    Collection<?> values();

    boolean equals(Object obj);

    int hashCode();

    String toString();
}
