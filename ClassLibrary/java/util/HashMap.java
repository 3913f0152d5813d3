package java.util;

/**
 * A hash table with chained buckets and a power-of-two table; null is allowed as key and value.
 * LinkedHashMap hooks into node creation, access and removal, and walks its own order through
 * firstNode and successor.
 */
public class HashMap<K, V> extends AbstractMap<K, V> implements Map<K, V>, Cloneable, java.io.Serializable {
    static class Node<K, V> implements Map.Entry<K, V> {
        final int hash;
        final K key;
        V value;
        Node<K, V> next;

        Node(int hash, K key, V value, Node<K, V> next) {
            this.hash = hash;
            this.key = key;
            this.value = value;
            this.next = next;
        }

        public final K getKey() {
            return key;
        }

        public final V getValue() {
            return value;
        }

        public final V setValue(V value) {
            V old = this.value;
            this.value = value;
            return old;
        }

        public final boolean equals(Object o) {
            return entryEquals(key, value, o);
        }

        public final int hashCode() {
            return entryHash(key, value);
        }

        public final String toString() {
            return getKey() + "=" + getValue();
        }
    }

    private static final int LARGEST_TABLE = 1 << 30;

    private transient Node<K, V>[] table;
    private transient int size;
    private int threshold;
    private final float loadFactor;
    transient int modCount;
    private transient Set<Map.Entry<K, V>> entrySet;

    public HashMap(int initialCapacity, float loadFactor) {
        if (initialCapacity < 0) {
            throw new IllegalArgumentException("Illegal initial capacity: " + initialCapacity);
        }
        if (!(loadFactor > 0)) {
            throw new IllegalArgumentException("Illegal load factor");
        }
        int capacity = 1;
        while (capacity < initialCapacity && capacity < LARGEST_TABLE) {
            capacity <<= 1;
        }
        this.loadFactor = loadFactor;
        this.table = newTable(capacity);
        this.threshold = (int) (capacity * loadFactor);
        prepareOrder();
    }

    public HashMap(int initialCapacity) {
        this(initialCapacity, 0.75f);
    }

    public HashMap() {
        this(16, 0.75f);
    }

    public HashMap(Map<? extends K, ? extends V> m) {
        this(Math.max((int) (m.size() / 0.75f) + 1, 16), 0.75f);
        putAll(m);
    }

    @SuppressWarnings("unchecked")
    private static <K, V> Node<K, V>[] newTable(int capacity) {
        return new Node[capacity];
    }

    /** Called by constructors and clone once the table exists, before any entry. */
    void prepareOrder() {
    }

    static int hash(Object key) {
        if (key == null) {
            return 0;
        }
        int h = key.hashCode();
        return h ^ (h >>> 16);
    }

    public int size() {
        return size;
    }

    public boolean isEmpty() {
        return size == 0;
    }

    final Node<K, V> lookup(Object key) {
        int h = hash(key);
        for (Node<K, V> e = table[h & (table.length - 1)]; e != null; e = e.next) {
            if (e.hash == h && Arrays.same(key, e.key)) {
                return e;
            }
        }
        return null;
    }

    public V get(Object key) {
        Node<K, V> e = lookup(key);
        if (e == null) {
            return null;
        }
        afterAccess(e);
        return e.value;
    }

    public boolean containsKey(Object key) {
        return lookup(key) != null;
    }

    public V put(K key, V value) {
        int h = hash(key);
        int index = h & (table.length - 1);
        for (Node<K, V> e = table[index]; e != null; e = e.next) {
            if (e.hash == h && Arrays.same(key, e.key)) {
                V old = e.value;
                e.value = value;
                afterAccess(e);
                return old;
            }
        }
        modCount++;
        table[index] = createNode(h, key, value, table[index]);
        if (++size > threshold) {
            resize(table.length * 2);
        }
        afterInsertion();
        return null;
    }

    private void resize(int capacity) {
        if (table.length == LARGEST_TABLE) {
            threshold = Integer.MAX_VALUE;
            return;
        }
        Node<K, V>[] grown = newTable(capacity);
        for (int i = 0; i < table.length; i++) {
            Node<K, V> e = table[i];
            while (e != null) {
                Node<K, V> next = e.next;
                int index = e.hash & (capacity - 1);
                e.next = grown[index];
                grown[index] = e;
                e = next;
            }
        }
        table = grown;
        threshold = (int) (capacity * loadFactor);
    }

    public void putAll(Map<? extends K, ? extends V> m) {
        for (Iterator<? extends Map.Entry<? extends K, ? extends V>> it = m.entrySet().iterator(); it.hasNext();) {
            Map.Entry<? extends K, ? extends V> e = it.next();
            put(e.getKey(), e.getValue());
        }
    }

    public V remove(Object key) {
        Node<K, V> e = detachKey(key);
        return e == null ? null : e.value;
    }

    final Node<K, V> detachKey(Object key) {
        int h = hash(key);
        int index = h & (table.length - 1);
        Node<K, V> previous = null;
        for (Node<K, V> e = table[index]; e != null; previous = e, e = e.next) {
            if (e.hash == h && Arrays.same(key, e.key)) {
                if (previous == null) {
                    table[index] = e.next;
                } else {
                    previous.next = e.next;
                }
                modCount++;
                size--;
                afterRemoval(e);
                return e;
            }
        }
        return null;
    }

    public void clear() {
        modCount++;
        for (int i = 0; i < table.length; i++) {
            table[i] = null;
        }
        size = 0;
        afterClear();
    }

    public boolean containsValue(Object value) {
        for (Node<K, V> e = firstNode(); e != null; e = successor(e)) {
            if (Arrays.same(value, e.value)) {
                return true;
            }
        }
        return false;
    }

    @SuppressWarnings("unchecked")
    public Object clone() {
        HashMap<K, V> copy;
        try {
            copy = (HashMap<K, V>) super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
        copy.table = newTable(table.length);
        copy.size = 0;
        copy.modCount = 0;
        copy.entrySet = null;
        copy.prepareOrder();
        for (Node<K, V> e = firstNode(); e != null; e = successor(e)) {
            copy.copyIn(e.hash, e.key, e.value);
        }
        return copy;
    }

    /**
     * Adds an entry whose key the map does not hold yet. Clone fills its copy with it: a
     * subclass's put must not run on a half-made copy.
     */
    private void copyIn(int hash, K key, V value) {
        int index = hash & (table.length - 1);
        table[index] = createNode(hash, key, value, table[index]);
        if (++size > threshold) {
            resize(table.length * 2);
        }
    }

    Node<K, V> createNode(int hash, K key, V value, Node<K, V> next) {
        return new Node<K, V>(hash, key, value, next);
    }

    void afterAccess(Node<K, V> e) {
    }

    void afterInsertion() {
    }

    void afterRemoval(Node<K, V> e) {
    }

    void afterClear() {
    }

    /** The first node in iteration order, or null. */
    Node<K, V> firstNode() {
        return scanFrom(0);
    }

    /** The node after e in iteration order, or null. */
    Node<K, V> successor(Node<K, V> e) {
        return e.next != null ? e.next : scanFrom((e.hash & (table.length - 1)) + 1);
    }

    private Node<K, V> scanFrom(int index) {
        Node<K, V>[] t = table;
        while (index < t.length) {
            if (t[index] != null) {
                return t[index];
            }
            index++;
        }
        return null;
    }

    abstract class HashIterator<T> implements Iterator<T> {
        private Node<K, V> next = firstNode();
        private Node<K, V> current;
        private int expectedModCount = modCount;

        public final boolean hasNext() {
            return next != null;
        }

        final Node<K, V> nextNode() {
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            Node<K, V> e = next;
            if (e == null) {
                throw new NoSuchElementException();
            }
            next = successor(e);
            current = e;
            return e;
        }

        public final void remove() {
            if (current == null) {
                throw new IllegalStateException();
            }
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            detachKey(current.key);
            current = null;
            expectedModCount = modCount;
        }
    }

    public Set<K> keySet() {
        if (keySet == null) {
            keySet = new AbstractSet<K>() {
                public Iterator<K> iterator() {
                    return new HashIterator<K>() {
                        public K next() {
                            return nextNode().key;
                        }
                    };
                }

                public int size() {
                    return size;
                }

                public boolean contains(Object o) {
                    return containsKey(o);
                }

                public boolean remove(Object o) {
                    return detachKey(o) != null;
                }

                public void clear() {
                    HashMap.this.clear();
                }
            };
        }
        return keySet;
    }

    public Collection<V> values() {
        if (values == null) {
            values = new AbstractCollection<V>() {
                public Iterator<V> iterator() {
                    return new HashIterator<V>() {
                        public V next() {
                            return nextNode().value;
                        }
                    };
                }

                public int size() {
                    return size;
                }

                public boolean contains(Object o) {
                    return containsValue(o);
                }

                public void clear() {
                    HashMap.this.clear();
                }
            };
        }
        return values;
    }

    public Set<Map.Entry<K, V>> entrySet() {
        if (entrySet == null) {
            entrySet = new AbstractSet<Map.Entry<K, V>>() {
                public Iterator<Map.Entry<K, V>> iterator() {
                    return new HashIterator<Map.Entry<K, V>>() {
                        public Map.Entry<K, V> next() {
                            return nextNode();
                        }
                    };
                }

                public int size() {
                    return size;
                }

                public boolean contains(Object o) {
                    if (!(o instanceof Map.Entry)) {
                        return false;
                    }
                    Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
                    Node<K, V> mine = lookup(e.getKey());
                    return mine != null && mine.equals(e);
                }

                public boolean remove(Object o) {
                    if (!contains(o)) {
                        return false;
                    }
                    detachKey(((Map.Entry<?, ?>) o).getKey());
                    return true;
                }

                public void clear() {
                    HashMap.this.clear();
                }
            };
        }
        return entrySet;
    }
}
