package java.util;

/**
 * A map whose keys are the constants of one enum type, kept in an array indexed by
 * ordinal; its views run in declaration order and never throw
 * ConcurrentModificationException. A null value is stored as NULL so that an empty slot
 * stays distinguishable.
 */
public class EnumMap<K extends Enum<K>, V> extends AbstractMap<K, V> implements java.io.Serializable, Cloneable {
    private static final Object NULL = new Object();

    private final Class<K> keyType;
    private transient Enum<?>[] keys;
    private transient Object[] slotValues;
    private transient int size;
    private transient Set<Map.Entry<K, V>> entrySet;

    /** A class that is not an enum type fails with NullPointerException, as on the platform. */
    public EnumMap(Class<K> keyType) {
        this.keyType = keyType;
        if (keyType.getEnumConstants() == null) {
            throw new NullPointerException(keyType + " not an enum");
        }
        keys = EnumSet.constantsOf(keyType);
        slotValues = new Object[keys.length];
    }

    public EnumMap(EnumMap<K, ? extends V> m) {
        keyType = m.keyType;
        keys = m.keys;
        slotValues = m.slotValues.clone();
        size = m.size;
    }

    public EnumMap(Map<K, ? extends V> m) {
        if (m instanceof EnumMap) {
            EnumMap<K, ? extends V> em = (EnumMap<K, ? extends V>) m;
            keyType = em.keyType;
            keys = em.keys;
            slotValues = em.slotValues.clone();
            size = em.size;
            return;
        }
        if (m.isEmpty()) {
            throw new IllegalArgumentException("Specified map is empty");
        }
        keyType = m.keySet().iterator().next().getDeclaringClass();
        keys = EnumSet.constantsOf(keyType);
        slotValues = new Object[keys.length];
        putAll(m);
    }

    /** The slot of key when it is a constant of the key type, else -1. */
    private int slotOf(Object key) {
        if (key == null) {
            return -1;
        }
        Class<?> c = key.getClass();
        if (c != keyType && c.getSuperclass() != keyType) {
            return -1;
        }
        return ((Enum<?>) key).ordinal();
    }

    @SuppressWarnings("unchecked")
    private V fromSlot(Object v) {
        return v == NULL ? null : (V) v;
    }

    public int size() {
        return size;
    }

    public boolean containsKey(Object key) {
        int i = slotOf(key);
        return i >= 0 && slotValues[i] != null;
    }

    public boolean containsValue(Object value) {
        Object masked = value == null ? NULL : value;
        for (Object v : slotValues) {
            if (v != null && masked.equals(v)) {
                return true;
            }
        }
        return false;
    }

    public V get(Object key) {
        int i = slotOf(key);
        return i < 0 ? null : fromSlot(slotValues[i]);
    }

    public V put(K key, V value) {
        if (key == null) {
            throw new NullPointerException();
        }
        int i = slotOf(key);
        if (i < 0) {
            throw new ClassCastException(key.getClass() + " != " + keyType);
        }
        Object old = slotValues[i];
        slotValues[i] = value == null ? NULL : value;
        if (old == null) {
            size++;
        }
        return fromSlot(old);
    }

    public V remove(Object key) {
        int i = slotOf(key);
        if (i < 0) {
            return null;
        }
        Object old = slotValues[i];
        if (old != null) {
            slotValues[i] = null;
            size--;
        }
        return fromSlot(old);
    }

    public void putAll(Map<? extends K, ? extends V> m) {
        if (m instanceof EnumMap && ((EnumMap<?, ?>) m).keyType == keyType) {
            Object[] from = ((EnumMap<?, ?>) m).slotValues;
            for (int i = 0; i < from.length; i++) {
                if (from[i] != null) {
                    if (slotValues[i] == null) {
                        size++;
                    }
                    slotValues[i] = from[i];
                }
            }
            return;
        }
        super.putAll(m);
    }

    public void clear() {
        Arrays.fill(slotValues, null);
        size = 0;
    }

    public boolean equals(Object o) {
        if (o instanceof EnumMap && ((EnumMap<?, ?>) o).keyType == keyType) {
            EnumMap<?, ?> other = (EnumMap<?, ?>) o;
            for (int i = 0; i < slotValues.length; i++) {
                Object a = slotValues[i];
                Object b = other.slotValues[i];
                if (a != b && (a == null || b == null || !a.equals(b))) {
                    return false;
                }
            }
            return true;
        }
        return super.equals(o);
    }

    @SuppressWarnings("unchecked")
    public EnumMap<K, V> clone() {
        try {
            EnumMap<K, V> copy = (EnumMap<K, V>) super.clone();
            copy.slotValues = slotValues.clone();
            copy.entrySet = null;
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    // Views: keySet and values come from AbstractMap over the entry set.

    public Set<Map.Entry<K, V>> entrySet() {
        Set<Map.Entry<K, V>> s = entrySet;
        if (s == null) {
            entrySet = s = new AbstractSet<Map.Entry<K, V>>() {
                public Iterator<Map.Entry<K, V>> iterator() {
                    return new Slots();
                }

                public int size() {
                    return size;
                }

                public boolean contains(Object o) {
                    return matchingSlot(o) >= 0;
                }

                public boolean remove(Object o) {
                    int i = matchingSlot(o);
                    if (i < 0) {
                        return false;
                    }
                    slotValues[i] = null;
                    size--;
                    return true;
                }

                public void clear() {
                    EnumMap.this.clear();
                }
            };
        }
        return s;
    }

    public Set<K> keySet() {
        Set<K> s = keySet;
        if (s == null) {
            keySet = s = new AbstractSet<K>() {
                public Iterator<K> iterator() {
                    return NavigableKeySet.keys(new Slots());
                }

                public int size() {
                    return size;
                }

                public boolean contains(Object o) {
                    return containsKey(o);
                }

                public boolean remove(Object o) {
                    int before = size;
                    EnumMap.this.remove(o);
                    return size != before;
                }

                public void clear() {
                    EnumMap.this.clear();
                }
            };
        }
        return s;
    }

    /** The slot of the entry o names when this map holds it (same key and value), else -1. */
    private int matchingSlot(Object o) {
        if (!(o instanceof Map.Entry)) {
            return -1;
        }
        Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
        int i = slotOf(e.getKey());
        if (i < 0 || slotValues[i] == null) {
            return -1;
        }
        return Arrays.same(fromSlot(slotValues[i]), e.getValue()) ? i : -1;
    }

    /** Walks the filled slots in ordinal order, handing out entries that write through. */
    private final class Slots implements Iterator<Map.Entry<K, V>> {
        private int next = advance(0);
        private int lastReturned = -1;

        private int advance(int i) {
            while (i < slotValues.length && slotValues[i] == null) {
                i++;
            }
            return i;
        }

        public boolean hasNext() {
            next = advance(next);
            return next < slotValues.length;
        }

        public Map.Entry<K, V> next() {
            if (!hasNext()) {
                throw new NoSuchElementException();
            }
            lastReturned = next++;
            return new Slot(lastReturned);
        }

        public void remove() {
            if (lastReturned < 0) {
                throw new IllegalStateException();
            }
            if (slotValues[lastReturned] != null) {
                slotValues[lastReturned] = null;
                size--;
            }
            lastReturned = -1;
        }
    }

    /** An entry of the map: reads and writes its key's slot while the key is mapped. */
    private final class Slot implements Map.Entry<K, V> {
        private final int index;

        Slot(int index) {
            this.index = index;
        }

        @SuppressWarnings("unchecked")
        public K getKey() {
            return (K) keys[index];
        }

        public V getValue() {
            return fromSlot(mapped());
        }

        public V setValue(V value) {
            Object old = mapped();
            slotValues[index] = value == null ? NULL : value;
            return fromSlot(old);
        }

        private Object mapped() {
            Object v = slotValues[index];
            if (v == null) {
                throw new IllegalStateException("Entry was removed");
            }
            return v;
        }

        public boolean equals(Object o) {
            return entryEquals(getKey(), getValue(), o);
        }

        public int hashCode() {
            return entryHash(getKey(), getValue());
        }

        public String toString() {
            return getKey() + "=" + getValue();
        }
    }
}
