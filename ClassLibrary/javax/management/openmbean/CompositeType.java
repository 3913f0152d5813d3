package javax.management.openmbean;

import java.util.Collections;
import java.util.Set;
import java.util.TreeMap;

/** The type of composite data: named items, each with a description and an open type. */
public class CompositeType extends OpenType<CompositeData> {
    private static final long serialVersionUID = -5366629178896296234L;
    private final TreeMap<String, String> descriptions = new TreeMap<String, String>();
    private final TreeMap<String, OpenType<?>> types = new TreeMap<String, OpenType<?>>();

    public CompositeType(String typeName, String description, String[] itemNames, String[] itemDescriptions,
                         OpenType<?>[] itemTypes) throws OpenDataException {
        super(CompositeData.class.getName(), typeName, description);
        if (itemNames.length == 0 || itemNames.length != itemDescriptions.length
                || itemNames.length != itemTypes.length) {
            throw new IllegalArgumentException();
        }
        for (int i = 0; i < itemNames.length; i++) {
            if (descriptions.containsKey(itemNames[i])) {
                throw new OpenDataException("duplicate item name " + itemNames[i]);
            }
            descriptions.put(itemNames[i], itemDescriptions[i]);
            types.put(itemNames[i], itemTypes[i]);
        }
    }

    public boolean containsKey(String itemName) {
        return itemName != null && types.containsKey(itemName);
    }

    public String getDescription(String itemName) {
        return itemName == null ? null : descriptions.get(itemName);
    }

    public OpenType<?> getType(String itemName) {
        return itemName == null ? null : types.get(itemName);
    }

    public Set<String> keySet() {
        return Collections.unmodifiableSet(types.keySet());
    }

    public boolean isValue(Object obj) {
        return obj instanceof CompositeData && equals(((CompositeData) obj).getCompositeType());
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof CompositeType)) {
            return false;
        }
        CompositeType other = (CompositeType) obj;
        return getTypeName().equals(other.getTypeName()) && types.keySet().equals(other.types.keySet());
    }

    public int hashCode() {
        return getTypeName().hashCode() + types.keySet().hashCode();
    }

    public String toString() {
        return getClass().getName() + "(name=" + getTypeName() + ",items=" + types.keySet() + ")";
    }
}
