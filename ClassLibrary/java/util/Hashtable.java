package java.util;

/** A synchronized hash table with chained buckets; neither keys nor values may be null. */
public class Hashtable<K, V> extends Dictionary<K, V> implements Map<K, V>, Cloneable, java.io.Serializable {
    private static final class Entry implements Map.Entry<Object, Object> {
        final int hash;
        final Object key;
        Object value;
        Entry next;

        Entry(int hash, Object key, Object value, Entry next) {
            this.hash = hash;
            this.key = key;
            this.value = value;
            this.next = next;
        }

        public Object getKey() {
            return key;
        }

        public Object getValue() {
            return value;
        }

        public Object setValue(Object v) {
            if (v == null) {
                throw new NullPointerException();
            }
            Object old = value;
            value = v;
            return old;
        }

        public boolean equals(Object o) {
            return AbstractMap.entryEquals(key, value, o);
        }

        public int hashCode() {
            return AbstractMap.entryHash(key, value);
        }

        public String toString() {
            return key + "=" + value;
        }
    }

    private Entry[] table;
    private int count;
    private transient int modCount;
    private transient Set<K> keySet;
    private transient Set<Map.Entry<K, V>> entrySet;
    private transient Collection<V> values;

    public Hashtable() {
        this(11);
    }

    public Hashtable(int initialCapacity) {
        if (initialCapacity < 0) {
            throw new IllegalArgumentException("Illegal Capacity: " + initialCapacity);
        }
        table = new Entry[initialCapacity == 0 ? 1 : initialCapacity];
    }

    private int indexFor(int hash, int length) {
        return (hash & 0x7fffffff) % length;
    }

    public synchronized int size() {
        return count;
    }

    public synchronized boolean isEmpty() {
        return count == 0;
    }

    public synchronized V get(Object key) {
        int hash = key.hashCode();
        for (Entry e = table[indexFor(hash, table.length)]; e != null; e = e.next) {
            if (e.hash == hash && e.key.equals(key)) {
                return valueOf(e.value);
            }
        }
        return null;
    }

    /** Only values of type V are ever stored. */
    private V valueOf(Object value) {
        @SuppressWarnings("unchecked")
        V v = (V) value;
        return v;
    }

    public synchronized boolean containsKey(Object key) {
        int hash = key.hashCode();
        for (Entry e = table[indexFor(hash, table.length)]; e != null; e = e.next) {
            if (e.hash == hash && e.key.equals(key)) {
                return true;
            }
        }
        return false;
    }

    public synchronized V put(K key, V value) {
        if (value == null) {
            throw new NullPointerException();
        }
        int hash = key.hashCode();
        int index = indexFor(hash, table.length);
        for (Entry e = table[index]; e != null; e = e.next) {
            if (e.hash == hash && e.key.equals(key)) {
                Object old = e.value;
                e.value = value;
                return valueOf(old);
            }
        }
        if (count >= table.length * 3 / 4) {
            rehash();
            index = indexFor(hash, table.length);
        }
        table[index] = new Entry(hash, key, value, table[index]);
        count++;
        modCount++;
        return null;
    }

    protected void rehash() {
        Entry[] old = table;
        Entry[] grown = new Entry[old.length * 2 + 1];
        for (int i = 0; i < old.length; i++) {
            Entry e = old[i];
            while (e != null) {
                Entry next = e.next;
                int index = indexFor(e.hash, grown.length);
                e.next = grown[index];
                grown[index] = e;
                e = next;
            }
        }
        table = grown;
    }

    public synchronized V remove(Object key) {
        int hash = key.hashCode();
        int index = indexFor(hash, table.length);
        Entry previous = null;
        for (Entry e = table[index]; e != null; previous = e, e = e.next) {
            if (e.hash == hash && e.key.equals(key)) {
                if (previous == null) {
                    table[index] = e.next;
                } else {
                    previous.next = e.next;
                }
                count--;
                modCount++;
                return valueOf(e.value);
            }
        }
        return null;
    }

    public synchronized void clear() {
        for (int i = 0; i < table.length; i++) {
            table[i] = null;
        }
        count = 0;
        modCount++;
    }

    public synchronized boolean contains(Object value) {
        if (value == null) {
            throw new NullPointerException();
        }
        for (int i = 0; i < table.length; i++) {
            for (Entry e = table[i]; e != null; e = e.next) {
                if (e.value.equals(value)) {
                    return true;
                }
            }
        }
        return false;
    }

    public boolean containsValue(Object value) {
        return contains(value);
    }

    public synchronized void putAll(Map<? extends K, ? extends V> m) {
        for (Iterator<? extends Map.Entry<? extends K, ? extends V>> it = m.entrySet().iterator(); it.hasNext();) {
            Map.Entry<? extends K, ? extends V> e = it.next();
            put(e.getKey(), e.getValue());
        }
    }

    public synchronized Object clone() {
        try {
            @SuppressWarnings("unchecked")
            Hashtable<K, V> copy = (Hashtable<K, V>) super.clone();
            copy.table = new Entry[table.length];
            for (int i = 0; i < table.length; i++) {
                for (Entry e = table[i]; e != null; e = e.next) {
                    copy.table[i] = new Entry(e.hash, e.key, e.value, copy.table[i]);
                }
            }
            copy.keySet = null;
            copy.entrySet = null;
            copy.values = null;
            copy.modCount = 0;
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public synchronized String toString() {
        return entryView().toMapString();
    }

    public synchronized boolean equals(Object o) {
        return o == this || entryView().mapEquals(o);
    }

    public synchronized int hashCode() {
        int h = 0;
        for (int i = 0; i < table.length; i++) {
            for (Entry e = table[i]; e != null; e = e.next) {
                h += e.hashCode();
            }
        }
        return h;
    }

    /** Walks the table live; a change not made through the walker fails the next step. */
    private final class TableIterator implements Iterator<Entry> {
        private int index;
        private Entry next;
        private Entry current;
        private int expectedModCount = modCount;

        TableIterator() {
            advanceFrom(null);
        }

        private void advanceFrom(Entry e) {
            next = e == null ? null : e.next;
            while (next == null && index < table.length) {
                next = table[index++];
            }
        }

        public boolean hasNext() {
            return next != null;
        }

        public Entry next() {
            synchronized (Hashtable.this) {
                if (modCount != expectedModCount) {
                    throw new ConcurrentModificationException();
                }
                if (next == null) {
                    throw new NoSuchElementException();
                }
                current = next;
                advanceFrom(current);
                return current;
            }
        }

        public void remove() {
            synchronized (Hashtable.this) {
                if (current == null) {
                    throw new IllegalStateException();
                }
                if (modCount != expectedModCount) {
                    throw new ConcurrentModificationException();
                }
                Hashtable.this.remove(current.key);
                current = null;
                expectedModCount = modCount;
            }
        }
    }

    /** A set view whose elements are the keys, values or entries of the table. */
    private final class View<T> extends AbstractSet<T> {
        private final int part;

        View(int part) {
            this.part = part;
        }

        public Iterator<T> iterator() {
            final TableIterator it = new TableIterator();
            return new Iterator<T>() {
                public boolean hasNext() {
                    return it.hasNext();
                }

                @SuppressWarnings("unchecked")
                public T next() {
                    Entry e = it.next();
                    return (T) (part == 0 ? e.key : part == 1 ? e.value : e);
                }

                public void remove() {
                    it.remove();
                }
            };
        }

        public int size() {
            return count;
        }

        public boolean contains(Object o) {
            if (part == 0) {
                return containsKey(o);
            }
            if (part == 1) {
                return Hashtable.this.contains(o);
            }
            if (!(o instanceof Map.Entry)) {
                return false;
            }
            Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
            Object v = e.getKey() == null ? null : get(e.getKey());
            return v != null && v.equals(e.getValue());
        }

        public boolean remove(Object o) {
            if (part == 0) {
                return Hashtable.this.remove(o) != null;
            }
            if (part == 2 && contains(o)) {
                Hashtable.this.remove(((Map.Entry<?, ?>) o).getKey());
                return true;
            }
            return super.remove(o);
        }

        public void clear() {
            Hashtable.this.clear();
        }

        String toMapString() {
            return new AbstractMap<K, V>() {
                public Set<Map.Entry<K, V>> entrySet() {
                    return Hashtable.this.entrySet();
                }
            }.toString();
        }

        boolean mapEquals(Object o) {
            return new AbstractMap<K, V>() {
                public Set<Map.Entry<K, V>> entrySet() {
                    return Hashtable.this.entrySet();
                }
            }.equals(o);
        }
    }

    private View<Map.Entry<K, V>> entryView() {
        return new View<Map.Entry<K, V>>(2);
    }

    public synchronized Set<K> keySet() {
        if (keySet == null) {
            keySet = Collections.synchronizedSet(new View<K>(0), this);
        }
        return keySet;
    }

    public synchronized Set<Map.Entry<K, V>> entrySet() {
        if (entrySet == null) {
            entrySet = Collections.synchronizedSet(new View<Map.Entry<K, V>>(2), this);
        }
        return entrySet;
    }

    public synchronized Collection<V> values() {
        if (values == null) {
            values = Collections.synchronizedCollection(new View<V>(1), this);
        }
        return values;
    }

    public synchronized Enumeration<K> keys() {
        return new Walker<K>(snapshot(true));
    }

    public synchronized Enumeration<V> elements() {
        return new Walker<V>(snapshot(false));
    }

    private Object[] snapshot(boolean keys) {
        Object[] items = new Object[count];
        int n = 0;
        for (int i = 0; i < table.length; i++) {
            for (Entry e = table[i]; e != null; e = e.next) {
                items[n++] = keys ? e.key : e.value;
            }
        }
        return items;
    }

    /** Walks a copy taken when it was made, so later changes do not disturb it. */
    private static final class Walker<T> implements Enumeration<T> {
        private final Object[] items;
        private int next;

        Walker(Object[] items) {
            this.items = items;
        }

        public boolean hasMoreElements() {
            return next < items.length;
        }

        public T nextElement() {
            if (next >= items.length) {
                throw new NoSuchElementException();
            }
            @SuppressWarnings("unchecked")
            T item = (T) items[next++];
            return item;
        }
    }
}
