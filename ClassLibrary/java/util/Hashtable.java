package java.util;

/** A synchronized hash table with chained buckets; neither keys nor values may be null. */
public class Hashtable<K, V> extends Dictionary<K, V> implements Cloneable, java.io.Serializable {
    private static final class Entry {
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
    }

    private Entry[] table;
    private int count;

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
