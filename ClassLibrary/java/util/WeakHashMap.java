package java.util;

import java.lang.ref.ReferenceQueue;
import java.lang.ref.WeakReference;

/**
 * A hash map that holds its keys weakly: each entry is a weak reference to its key,
 * registered with the map's queue, and once the collector clears a key the entry is
 * dropped at the next operation on the map. Values are held strongly. A null key is kept
 * as the NULL_STAND_IN object, which never dies.
 */
public class WeakHashMap<K, V> extends AbstractMap<K, V> implements Map<K, V> {
    private static final Object NULL_STAND_IN = new Object();
    private static final int LARGEST_TABLE = 1 << 30;

    private static final class Entry<K, V> extends WeakReference<Object> implements Map.Entry<K, V> {
        final int hash;
        V value;
        Entry<K, V> next;

        Entry(Object key, V value, ReferenceQueue<Object> queue, int hash, Entry<K, V> next) {
            super(key, queue);
            this.hash = hash;
            this.value = value;
            this.next = next;
        }

        @SuppressWarnings("unchecked")
        public K getKey() {
            Object k = get();
            return k == NULL_STAND_IN ? null : (K) k;
        }

        public V getValue() {
            return value;
        }

        public V setValue(V value) {
            V old = this.value;
            this.value = value;
            return old;
        }

        public boolean equals(Object o) {
            return entryEquals(getKey(), value, o);
        }

        public int hashCode() {
            return entryHash(getKey(), value);
        }

        public String toString() {
            return getKey() + "=" + value;
        }
    }

    private Entry<K, V>[] table;
    private int size;
    private int threshold;
    private final float loadFactor;
    private final ReferenceQueue<Object> queue = new ReferenceQueue<Object>();
    private int modCount;
    private transient Set<Map.Entry<K, V>> entrySet;

    public WeakHashMap(int initialCapacity, float loadFactor) {
        if (initialCapacity < 0) {
            throw new IllegalArgumentException("Illegal Initial Capacity: " + initialCapacity);
        }
        if (loadFactor <= 0 || loadFactor != loadFactor) {
            throw new IllegalArgumentException("Illegal Load factor: " + loadFactor);
        }
        int capacity = 1;
        while (capacity < initialCapacity && capacity < LARGEST_TABLE) {
            capacity <<= 1;
        }
        this.loadFactor = loadFactor;
        table = newTable(capacity);
        threshold = (int) (capacity * loadFactor);
    }

    public WeakHashMap(int initialCapacity) {
        this(initialCapacity, 0.75f);
    }

    public WeakHashMap() {
        this(16, 0.75f);
    }

    public WeakHashMap(Map<? extends K, ? extends V> m) {
        this(Math.max((int) (m.size() / 0.75f) + 1, 16), 0.75f);
        putAll(m);
    }

    @SuppressWarnings("unchecked")
    private static <K, V> Entry<K, V>[] newTable(int n) {
        return (Entry<K, V>[]) new Entry<?, ?>[n];
    }

    private static Object standIn(Object key) {
        return key == null ? NULL_STAND_IN : key;
    }

    /**
     * Spreads the higher bits of the key's hash into the bits that pick the bucket, as the
     * platform does, so that iteration visits the keys in the platform's order.
     */
    private static int hash(Object storedKey) {
        int h = storedKey.hashCode();
        h ^= (h >>> 20) ^ (h >>> 12);
        return h ^ (h >>> 7) ^ (h >>> 4);
    }

    /** Unlinks the entries whose keys the collector has cleared since the last call. */
    private void dropCollectedEntries() {
        for (Object r; (r = queue.poll()) != null;) {
            @SuppressWarnings("unchecked")
            Entry<K, V> stale = (Entry<K, V>) r;
            int i = stale.hash & (table.length - 1);
            Entry<K, V> prev = null;
            for (Entry<K, V> e = table[i]; e != null; prev = e, e = e.next) {
                if (e == stale) {
                    if (prev == null) {
                        table[i] = e.next;
                    } else {
                        prev.next = e.next;
                    }
                    e.value = null; // the value may refer to the key: let both go
                    e.next = null;
                    size--;
                    break;
                }
            }
        }
    }

    private Entry<K, V>[] liveTable() {
        dropCollectedEntries();
        return table;
    }

    public int size() {
        if (size == 0) {
            return 0;
        }
        dropCollectedEntries();
        return size;
    }

    public boolean isEmpty() {
        return size() == 0;
    }

    private Entry<K, V> getEntry(Object key) {
        Object k = standIn(key);
        int h = hash(k);
        Entry<K, V>[] tab = liveTable();
        for (Entry<K, V> e = tab[h & (tab.length - 1)]; e != null; e = e.next) {
            if (e.hash == h && matches(k, e.get())) {
                return e;
            }
        }
        return null;
    }

    private static boolean matches(Object storedKey, Object entryKey) {
        return storedKey == entryKey || storedKey.equals(entryKey);
    }

    public V get(Object key) {
        Entry<K, V> e = getEntry(key);
        return e == null ? null : e.value;
    }

    public boolean containsKey(Object key) {
        return getEntry(key) != null;
    }

    public boolean containsValue(Object value) {
        Entry<K, V>[] tab = liveTable();
        for (int i = 0; i < tab.length; i++) {
            for (Entry<K, V> e = tab[i]; e != null; e = e.next) {
                if (Arrays.same(value, e.value)) {
                    return true;
                }
            }
        }
        return false;
    }

    public V put(K key, V value) {
        Object k = standIn(key);
        int h = hash(k);
        Entry<K, V>[] tab = liveTable();
        int i = h & (tab.length - 1);
        for (Entry<K, V> e = tab[i]; e != null; e = e.next) {
            if (e.hash == h && matches(k, e.get())) {
                return e.setValue(value);
            }
        }
        modCount++;
        tab[i] = new Entry<K, V>(k, value, queue, h, tab[i]);
        if (++size >= threshold) {
            resize(tab.length * 2);
        }
        return null;
    }

    private void resize(int newCapacity) {
        Entry<K, V>[] old = liveTable();
        if (old.length == LARGEST_TABLE) {
            threshold = Integer.MAX_VALUE;
            return;
        }
        Entry<K, V>[] grown = newTable(newCapacity);
        for (int j = 0; j < old.length; j++) {
            Entry<K, V> e = old[j];
            old[j] = null;
            while (e != null) {
                Entry<K, V> next = e.next;
                if (e.get() == null) {
                    // Cleared but not yet queued: drop it now; the queue's copy finds nothing.
                    e.next = null;
                    e.value = null;
                    size--;
                } else {
                    int i = e.hash & (newCapacity - 1);
                    e.next = grown[i];
                    grown[i] = e;
                }
                e = next;
            }
        }
        table = grown;
        threshold = (int) (newCapacity * loadFactor);
    }

    public void putAll(Map<? extends K, ? extends V> m) {
        for (Map.Entry<? extends K, ? extends V> e : m.entrySet()) {
            put(e.getKey(), e.getValue());
        }
    }

    public V remove(Object key) {
        Entry<K, V> e = getEntry(key);
        if (e == null) {
            return null;
        }
        unlink(e);
        return e.value;
    }

    private void unlink(Entry<K, V> target) {
        int i = target.hash & (table.length - 1);
        Entry<K, V> prev = null;
        for (Entry<K, V> e = table[i]; e != null; prev = e, e = e.next) {
            if (e == target) {
                if (prev == null) {
                    table[i] = e.next;
                } else {
                    prev.next = e.next;
                }
                modCount++;
                size--;
                return;
            }
        }
    }

    public void clear() {
        while (queue.poll() != null) {
            // the entries go with the table
        }
        modCount++;
        Arrays.fill(table, null);
        size = 0;
        while (queue.poll() != null) {
            // and so do those the collector queued meanwhile
        }
    }

    public Set<Map.Entry<K, V>> entrySet() {
        Set<Map.Entry<K, V>> s = entrySet;
        if (s == null) {
            entrySet = s = new AbstractSet<Map.Entry<K, V>>() {
                public Iterator<Map.Entry<K, V>> iterator() {
                    return new Walker();
                }

                public int size() {
                    return WeakHashMap.this.size();
                }

                public boolean contains(Object o) {
                    return matching(o) != null;
                }

                public boolean remove(Object o) {
                    Entry<K, V> e = matching(o);
                    if (e == null) {
                        return false;
                    }
                    unlink(e);
                    return true;
                }

                public void clear() {
                    WeakHashMap.this.clear();
                }
            };
        }
        return s;
    }

    private Entry<K, V> matching(Object o) {
        if (!(o instanceof Map.Entry)) {
            return null;
        }
        Map.Entry<?, ?> entry = (Map.Entry<?, ?>) o;
        Entry<K, V> e = getEntry(entry.getKey());
        return e != null && Arrays.same(e.value, entry.getValue()) ? e : null;
    }

    /**
     * Walks the buckets. The key of the entry to hand out next is held strongly from
     * hasNext on, so that an entry seen to be there is still there when next returns it.
     */
    private final class Walker implements Iterator<Map.Entry<K, V>> {
        private final Entry<K, V>[] tab = liveTable();
        private int index = tab.length;
        private Entry<K, V> entry;
        private Object nextKey;
        private Entry<K, V> lastReturned;
        private int expectedModCount = modCount;

        public boolean hasNext() {
            while (nextKey == null) {
                while (entry == null && index > 0) {
                    entry = tab[--index];
                }
                if (entry == null) {
                    return false;
                }
                nextKey = entry.get();
                if (nextKey == null) {
                    entry = entry.next; // cleared meanwhile: skip it
                }
            }
            return true;
        }

        public Map.Entry<K, V> next() {
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            if (!hasNext()) {
                throw new NoSuchElementException();
            }
            lastReturned = entry;
            entry = entry.next;
            nextKey = null;
            return lastReturned;
        }

        public void remove() {
            if (lastReturned == null) {
                throw new IllegalStateException();
            }
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            unlink(lastReturned);
            expectedModCount = modCount;
            lastReturned = null;
        }
    }
}
