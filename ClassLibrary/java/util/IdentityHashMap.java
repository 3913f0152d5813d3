package java.util;

/**
 * A map that compares keys (and values, in containsValue) by identity rather than equals,
 * hashing them by System.identityHashCode, in chained buckets.
 */
public class IdentityHashMap<K, V> extends AbstractMap<K, V> implements Map<K, V>, java.io.Serializable, Cloneable {
    private static final class Node<K, V> implements Map.Entry<K, V> {
        final K key;
        V value;
        Node<K, V> next;

        Node(K key, V value, Node<K, V> next) {
            this.key = key;
            this.value = value;
            this.next = next;
        }

        public K getKey() {
            return key;
        }

        public V getValue() {
            return value;
        }

        public V setValue(V value) {
            V old = this.value;
            this.value = value;
            return old;
        }

        /** Entries are equal when their keys and values are the same objects. */
        public boolean equals(Object o) {
            if (!(o instanceof Map.Entry)) {
                return false;
            }
            Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
            return e.getKey() == key && e.getValue() == value;
        }

        public int hashCode() {
            return System.identityHashCode(key) ^ System.identityHashCode(value);
        }

        public String toString() {
            return key + "=" + value;
        }
    }

    private transient Node<K, V>[] table;
    private int size;
    private transient int modCount;
    private transient Set<Map.Entry<K, V>> entrySet;

    public IdentityHashMap() {
        this(21);
    }

    public IdentityHashMap(int expectedMaxSize) {
        if (expectedMaxSize < 0) {
            throw new IllegalArgumentException("expectedMaxSize is negative: " + expectedMaxSize);
        }
        int capacity = 4;
        while (capacity < expectedMaxSize * 4 / 3 + 1 && capacity < (1 << 29)) {
            capacity <<= 1;
        }
        table = newTable(capacity);
    }

    public IdentityHashMap(Map<? extends K, ? extends V> m) {
        this(m.size() + 1);
        putAll(m);
    }

    @SuppressWarnings("unchecked")
    private static <K, V> Node<K, V>[] newTable(int capacity) {
        return new Node[capacity];
    }

    private int bucketOf(Object key, int length) {
        int h = System.identityHashCode(key);
        return (h ^ (h >>> 16)) & (length - 1);
    }

    public int size() {
        return size;
    }

    public boolean isEmpty() {
        return size == 0;
    }

    private Node<K, V> lookup(Object key) {
        for (Node<K, V> e = table[bucketOf(key, table.length)]; e != null; e = e.next) {
            if (e.key == key) {
                return e;
            }
        }
        return null;
    }

    public V get(Object key) {
        Node<K, V> e = lookup(key);
        return e == null ? null : e.value;
    }

    public boolean containsKey(Object key) {
        return lookup(key) != null;
    }

    public boolean containsValue(Object value) {
        for (int i = 0; i < table.length; i++) {
            for (Node<K, V> e = table[i]; e != null; e = e.next) {
                if (e.value == value) {
                    return true;
                }
            }
        }
        return false;
    }

    public V put(K key, V value) {
        Node<K, V> e = lookup(key);
        if (e != null) {
            return e.setValue(value);
        }
        if (size + 1 > table.length * 3 / 4) {
            resize();
        }
        int index = bucketOf(key, table.length);
        table[index] = new Node<K, V>(key, value, table[index]);
        size++;
        modCount++;
        return null;
    }

    private void resize() {
        Node<K, V>[] grown = newTable(table.length * 2);
        for (int i = 0; i < table.length; i++) {
            Node<K, V> e = table[i];
            while (e != null) {
                Node<K, V> next = e.next;
                int index = bucketOf(e.key, grown.length);
                e.next = grown[index];
                grown[index] = e;
                e = next;
            }
        }
        table = grown;
    }

    public V remove(Object key) {
        int index = bucketOf(key, table.length);
        Node<K, V> previous = null;
        for (Node<K, V> e = table[index]; e != null; previous = e, e = e.next) {
            if (e.key == key) {
                if (previous == null) {
                    table[index] = e.next;
                } else {
                    previous.next = e.next;
                }
                size--;
                modCount++;
                return e.value;
            }
        }
        return null;
    }

    public void clear() {
        for (int i = 0; i < table.length; i++) {
            table[i] = null;
        }
        size = 0;
        modCount++;
    }

    /** Maps are equal when they map the same key objects to the same value objects. */
    public boolean equals(Object o) {
        if (o == this) {
            return true;
        }
        if (o instanceof IdentityHashMap) {
            IdentityHashMap<?, ?> other = (IdentityHashMap<?, ?>) o;
            if (other.size != size) {
                return false;
            }
            for (int i = 0; i < table.length; i++) {
                for (Node<K, V> e = table[i]; e != null; e = e.next) {
                    if (!other.containsKey(e.key) || other.get(e.key) != e.value) {
                        return false;
                    }
                }
            }
            return true;
        }
        return super.equals(o);
    }

    @SuppressWarnings("unchecked")
    public Object clone() {
        try {
            IdentityHashMap<K, V> copy = (IdentityHashMap<K, V>) super.clone();
            copy.table = newTable(table.length);
            copy.size = 0;
            copy.modCount = 0;
            copy.entrySet = null;
            for (int i = 0; i < table.length; i++) {
                for (Node<K, V> e = table[i]; e != null; e = e.next) {
                    copy.put(e.key, e.value);
                }
            }
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public Set<Map.Entry<K, V>> entrySet() {
        if (entrySet == null) {
            entrySet = new AbstractSet<Map.Entry<K, V>>() {
                public Iterator<Map.Entry<K, V>> iterator() {
                    return new NodeIterator();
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
                    return mine != null && mine.value == e.getValue();
                }

                public boolean remove(Object o) {
                    if (!contains(o)) {
                        return false;
                    }
                    IdentityHashMap.this.remove(((Map.Entry<?, ?>) o).getKey());
                    return true;
                }

                public void clear() {
                    IdentityHashMap.this.clear();
                }
            };
        }
        return entrySet;
    }

    public Set<K> keySet() {
        if (keySet == null) {
            keySet = new AbstractSet<K>() {
                public Iterator<K> iterator() {
                    final NodeIterator it = new NodeIterator();
                    return new Iterator<K>() {
                        public boolean hasNext() {
                            return it.hasNext();
                        }

                        public K next() {
                            return it.nextNode().key;
                        }

                        public void remove() {
                            it.remove();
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
                    int before = size;
                    IdentityHashMap.this.remove(o);
                    return size != before;
                }

                public void clear() {
                    IdentityHashMap.this.clear();
                }
            };
        }
        return keySet;
    }

    private final class NodeIterator implements Iterator<Map.Entry<K, V>> {
        private int index;
        private Node<K, V> next;
        private Node<K, V> current;
        private int expectedModCount = modCount;

        NodeIterator() {
            advance(null);
        }

        private void advance(Node<K, V> from) {
            next = from == null ? null : from.next;
            while (next == null && index < table.length) {
                next = table[index++];
            }
        }

        public boolean hasNext() {
            return next != null;
        }

        Node<K, V> nextNode() {
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            if (next == null) {
                throw new NoSuchElementException();
            }
            current = next;
            advance(current);
            return current;
        }

        public Map.Entry<K, V> next() {
            return nextNode();
        }

        public void remove() {
            if (current == null) {
                throw new IllegalStateException();
            }
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            IdentityHashMap.this.remove(current.key);
            current = null;
            expectedModCount = modCount;
        }
    }
}
