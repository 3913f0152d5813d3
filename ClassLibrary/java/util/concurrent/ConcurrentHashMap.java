package java.util.concurrent;

import java.util.AbstractCollection;
import java.util.AbstractMap;
import java.util.AbstractSet;
import java.util.Collection;
import java.util.Enumeration;
import java.util.Iterator;
import java.util.Map;
import java.util.NoSuchElementException;
import java.util.Set;

/**
 * A hash map for many threads: the table is split into segments, each with its own lock
 * for changes, and reads take no lock. Entries are immutable but for their volatile value,
 * and a change publishes itself by writing the segment's volatile count last, so a reader
 * that reads the count first sees a whole chain. Removal copies the entries in front of
 * the removed one, and growth copies the chains into a new table, so a chain a reader is
 * walking never changes under it. Neither keys nor values may be null. Iterators are
 * weakly consistent: they never throw ConcurrentModificationException and see each entry
 * present for their whole walk.
 */
public class ConcurrentHashMap<K, V> extends AbstractMap<K, V> implements ConcurrentMap<K, V>, java.io.Serializable {
    private static final long serialVersionUID = 7249069246763182397L;

    static final int DEFAULT_INITIAL_CAPACITY = 16;
    static final float DEFAULT_LOAD_FACTOR = 0.75f;
    static final int DEFAULT_CONCURRENCY_LEVEL = 16;
    static final int MAXIMUM_CAPACITY = 1 << 30;
    static final int MAX_SEGMENTS = 1 << 16;

    static final class HashEntry<K, V> {
        final K key;
        final int hash;
        volatile V value;
        final HashEntry<K, V> next;

        HashEntry(K key, int hash, HashEntry<K, V> next, V value) {
            this.key = key;
            this.hash = hash;
            this.next = next;
            this.value = value;
        }
    }

    static final class Segment<K, V> {
        volatile int count;
        volatile HashEntry<K, V>[] table;
        final float loadFactor;
        int threshold;

        Segment(int capacity, float loadFactor) {
            this.loadFactor = loadFactor;
            setTable(Segment.<K, V>newTable(capacity));
        }

        @SuppressWarnings("unchecked")
        static <K, V> HashEntry<K, V>[] newTable(int n) {
            return new HashEntry[n];
        }

        void setTable(HashEntry<K, V>[] t) {
            threshold = (int) (t.length * loadFactor);
            table = t;
        }

        HashEntry<K, V> first(int hash) {
            HashEntry<K, V>[] t = table;
            return t[hash & (t.length - 1)];
        }

        /**
         * A value seen as null was read before the entry's construction became visible;
         * the lock makes it visible.
         */
        synchronized V valueUnderLock(HashEntry<K, V> e) {
            return e.value;
        }

        V get(Object key, int hash) {
            if (count != 0) {
                for (HashEntry<K, V> e = first(hash); e != null; e = e.next) {
                    if (e.hash == hash && key.equals(e.key)) {
                        V v = e.value;
                        return v != null ? v : valueUnderLock(e);
                    }
                }
            }
            return null;
        }

        boolean containsKey(Object key, int hash) {
            if (count != 0) {
                for (HashEntry<K, V> e = first(hash); e != null; e = e.next) {
                    if (e.hash == hash && key.equals(e.key)) {
                        return true;
                    }
                }
            }
            return false;
        }

        boolean containsValue(Object value) {
            if (count != 0) {
                HashEntry<K, V>[] t = table;
                for (int i = 0; i < t.length; i++) {
                    for (HashEntry<K, V> e = t[i]; e != null; e = e.next) {
                        V v = e.value;
                        if (v == null) {
                            v = valueUnderLock(e);
                        }
                        if (value.equals(v)) {
                            return true;
                        }
                    }
                }
            }
            return false;
        }

        synchronized V put(K key, int hash, V value, boolean onlyIfAbsent) {
            int c = count;
            if (c + 1 > threshold) {
                rehash();
            }
            HashEntry<K, V>[] t = table;
            int index = hash & (t.length - 1);
            HashEntry<K, V> first = t[index];
            for (HashEntry<K, V> e = first; e != null; e = e.next) {
                if (e.hash == hash && key.equals(e.key)) {
                    V old = e.value;
                    if (!onlyIfAbsent) {
                        e.value = value;
                    }
                    return old;
                }
            }
            t[index] = new HashEntry<K, V>(key, hash, first, value);
            count = c + 1;
            return null;
        }

        /** Doubles the table; the old one stays intact for readers still walking it. */
        private void rehash() {
            HashEntry<K, V>[] old = table;
            if (old.length >= MAXIMUM_CAPACITY) {
                return;
            }
            HashEntry<K, V>[] t = newTable(old.length << 1);
            int mask = t.length - 1;
            for (int i = 0; i < old.length; i++) {
                for (HashEntry<K, V> e = old[i]; e != null; e = e.next) {
                    int index = e.hash & mask;
                    t[index] = new HashEntry<K, V>(e.key, e.hash, t[index], e.value);
                }
            }
            setTable(t);
        }

        /** Removes the key's entry when value is null or matches; the old value or null. */
        synchronized V remove(Object key, int hash, Object value) {
            HashEntry<K, V>[] t = table;
            int index = hash & (t.length - 1);
            HashEntry<K, V> first = t[index];
            HashEntry<K, V> e = first;
            while (e != null && (e.hash != hash || !key.equals(e.key))) {
                e = e.next;
            }
            if (e == null) {
                return null;
            }
            V old = e.value;
            if (value != null && !value.equals(old)) {
                return null;
            }
            HashEntry<K, V> rest = e.next;
            for (HashEntry<K, V> p = first; p != e; p = p.next) {
                rest = new HashEntry<K, V>(p.key, p.hash, rest, p.value);
            }
            t[index] = rest;
            count = count - 1;
            return old;
        }

        synchronized boolean replace(K key, int hash, V oldValue, V newValue) {
            for (HashEntry<K, V> e = first(hash); e != null; e = e.next) {
                if (e.hash == hash && key.equals(e.key)) {
                    if (oldValue.equals(e.value)) {
                        e.value = newValue;
                        return true;
                    }
                    return false;
                }
            }
            return false;
        }

        synchronized V replace(K key, int hash, V newValue) {
            for (HashEntry<K, V> e = first(hash); e != null; e = e.next) {
                if (e.hash == hash && key.equals(e.key)) {
                    V old = e.value;
                    e.value = newValue;
                    return old;
                }
            }
            return null;
        }

        synchronized void clear() {
            if (count != 0) {
                setTable(Segment.<K, V>newTable(table.length));
                count = 0;
            }
        }
    }

    private final Segment<K, V>[] segments;
    private final int segmentShift;
    private final int segmentMask;

    private transient Set<K> keySet;
    private transient Set<Map.Entry<K, V>> entrySet;
    private transient Collection<V> values;

    /** Mixes the high bits of a hash code into the low ones, which pick the bucket. */
    private static int spread(int h) {
        h += (h << 15) ^ 0xffffcd7d;
        h ^= (h >>> 10);
        h += (h << 3);
        h ^= (h >>> 6);
        h += (h << 2) + (h << 14);
        return h ^ (h >>> 16);
    }

    private Segment<K, V> segmentFor(int hash) {
        return segments[(hash >>> segmentShift) & segmentMask];
    }

    @SuppressWarnings("unchecked")
    public ConcurrentHashMap(int initialCapacity, float loadFactor, int concurrencyLevel) {
        if (!(loadFactor > 0) || initialCapacity < 0 || concurrencyLevel <= 0) {
            throw new IllegalArgumentException();
        }
        if (concurrencyLevel > MAX_SEGMENTS) {
            concurrencyLevel = MAX_SEGMENTS;
        }
        int shift = 0;
        int size = 1;
        while (size < concurrencyLevel) {
            shift++;
            size <<= 1;
        }
        segmentShift = 32 - shift;
        segmentMask = size - 1;
        segments = new Segment[size];
        if (initialCapacity > MAXIMUM_CAPACITY) {
            initialCapacity = MAXIMUM_CAPACITY;
        }
        int per = initialCapacity / size;
        if (per * size < initialCapacity) {
            per++;
        }
        int cap = 1;
        while (cap < per) {
            cap <<= 1;
        }
        for (int i = 0; i < size; i++) {
            segments[i] = new Segment<K, V>(cap, loadFactor);
        }
    }

    public ConcurrentHashMap(int initialCapacity, float loadFactor) {
        this(initialCapacity, loadFactor, DEFAULT_CONCURRENCY_LEVEL);
    }

    public ConcurrentHashMap(int initialCapacity) {
        this(initialCapacity, DEFAULT_LOAD_FACTOR, DEFAULT_CONCURRENCY_LEVEL);
    }

    public ConcurrentHashMap() {
        this(DEFAULT_INITIAL_CAPACITY, DEFAULT_LOAD_FACTOR, DEFAULT_CONCURRENCY_LEVEL);
    }

    public ConcurrentHashMap(Map<? extends K, ? extends V> m) {
        this(Math.max((int) (m.size() / DEFAULT_LOAD_FACTOR) + 1, DEFAULT_INITIAL_CAPACITY),
                DEFAULT_LOAD_FACTOR, DEFAULT_CONCURRENCY_LEVEL);
        putAll(m);
    }

    public boolean isEmpty() {
        for (Segment<K, V> s : segments) {
            if (s.count != 0) {
                return false;
            }
        }
        return true;
    }

    public int size() {
        long n = 0;
        for (Segment<K, V> s : segments) {
            n += s.count;
        }
        return n > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) n;
    }

    public V get(Object key) {
        int hash = spread(key.hashCode());
        return segmentFor(hash).get(key, hash);
    }

    public boolean containsKey(Object key) {
        int hash = spread(key.hashCode());
        return segmentFor(hash).containsKey(key, hash);
    }

    public boolean containsValue(Object value) {
        if (value == null) {
            throw new NullPointerException();
        }
        for (Segment<K, V> s : segments) {
            if (s.containsValue(value)) {
                return true;
            }
        }
        return false;
    }

    /** The same as containsValue, kept from Hashtable. */
    public boolean contains(Object value) {
        return containsValue(value);
    }

    public V put(K key, V value) {
        if (value == null) {
            throw new NullPointerException();
        }
        int hash = spread(key.hashCode());
        return segmentFor(hash).put(key, hash, value, false);
    }

    public V putIfAbsent(K key, V value) {
        if (value == null) {
            throw new NullPointerException();
        }
        int hash = spread(key.hashCode());
        return segmentFor(hash).put(key, hash, value, true);
    }

    public V remove(Object key) {
        int hash = spread(key.hashCode());
        return segmentFor(hash).remove(key, hash, null);
    }

    public boolean remove(Object key, Object value) {
        int hash = spread(key.hashCode());
        return value != null && segmentFor(hash).remove(key, hash, value) != null;
    }

    public boolean replace(K key, V oldValue, V newValue) {
        if (oldValue == null || newValue == null) {
            throw new NullPointerException();
        }
        int hash = spread(key.hashCode());
        return segmentFor(hash).replace(key, hash, oldValue, newValue);
    }

    public V replace(K key, V value) {
        if (value == null) {
            throw new NullPointerException();
        }
        int hash = spread(key.hashCode());
        return segmentFor(hash).replace(key, hash, value);
    }

    public void clear() {
        for (Segment<K, V> s : segments) {
            s.clear();
        }
    }

    public Set<K> keySet() {
        Set<K> ks = keySet;
        return ks != null ? ks : (keySet = new KeySet());
    }

    public Collection<V> values() {
        Collection<V> vs = values;
        return vs != null ? vs : (values = new Values());
    }

    public Set<Map.Entry<K, V>> entrySet() {
        Set<Map.Entry<K, V>> es = entrySet;
        return es != null ? es : (entrySet = new EntrySet());
    }

    public Enumeration<K> keys() {
        return new KeyIterator();
    }

    public Enumeration<V> elements() {
        return new ValueIterator();
    }

    /** Walks the segments from the last, and each table from its end, as it stood when reached. */
    abstract class HashIterator {
        private int segmentIndex = segments.length;
        private int tableIndex = -1;
        private HashEntry<K, V>[] table;
        private HashEntry<K, V> next;
        private HashEntry<K, V> last;

        HashIterator() {
            advance();
        }

        private void advance() {
            if (next != null && (next = next.next) != null) {
                return;
            }
            while (tableIndex >= 0) {
                if ((next = table[tableIndex--]) != null) {
                    return;
                }
            }
            while (segmentIndex > 0) {
                Segment<K, V> s = segments[--segmentIndex];
                if (s.count != 0) {
                    table = s.table;
                    for (tableIndex = table.length - 1; tableIndex >= 0;) {
                        if ((next = table[tableIndex--]) != null) {
                            return;
                        }
                    }
                }
            }
        }

        public boolean hasNext() {
            return next != null;
        }

        public boolean hasMoreElements() {
            return next != null;
        }

        HashEntry<K, V> nextEntry() {
            if (next == null) {
                throw new NoSuchElementException();
            }
            last = next;
            advance();
            return last;
        }

        public void remove() {
            if (last == null) {
                throw new IllegalStateException();
            }
            ConcurrentHashMap.this.remove(last.key);
            last = null;
        }
    }

    final class KeyIterator extends HashIterator implements Iterator<K>, Enumeration<K> {
        public K next() {
            return nextEntry().key;
        }

        public K nextElement() {
            return nextEntry().key;
        }
    }

    final class ValueIterator extends HashIterator implements Iterator<V>, Enumeration<V> {
        public V next() {
            return nextEntry().value;
        }

        public V nextElement() {
            return nextEntry().value;
        }
    }

    /** An entry whose setValue writes through to the map. */
    final class WriteThroughEntry extends AbstractMap.SimpleEntry<K, V> {
        private static final long serialVersionUID = 1L;

        WriteThroughEntry(K k, V v) {
            super(k, v);
        }

        public V setValue(V value) {
            if (value == null) {
                throw new NullPointerException();
            }
            V v = super.setValue(value);
            ConcurrentHashMap.this.put(getKey(), value);
            return v;
        }
    }

    final class EntryIterator extends HashIterator implements Iterator<Map.Entry<K, V>> {
        public Map.Entry<K, V> next() {
            HashEntry<K, V> e = nextEntry();
            return new WriteThroughEntry(e.key, e.value);
        }
    }

    final class KeySet extends AbstractSet<K> {
        public Iterator<K> iterator() {
            return new KeyIterator();
        }

        public int size() {
            return ConcurrentHashMap.this.size();
        }

        public boolean isEmpty() {
            return ConcurrentHashMap.this.isEmpty();
        }

        public boolean contains(Object o) {
            return containsKey(o);
        }

        public boolean remove(Object o) {
            return ConcurrentHashMap.this.remove(o) != null;
        }

        public void clear() {
            ConcurrentHashMap.this.clear();
        }
    }

    final class Values extends AbstractCollection<V> {
        public Iterator<V> iterator() {
            return new ValueIterator();
        }

        public int size() {
            return ConcurrentHashMap.this.size();
        }

        public boolean isEmpty() {
            return ConcurrentHashMap.this.isEmpty();
        }

        public boolean contains(Object o) {
            return containsValue(o);
        }

        public void clear() {
            ConcurrentHashMap.this.clear();
        }
    }

    final class EntrySet extends AbstractSet<Map.Entry<K, V>> {
        public Iterator<Map.Entry<K, V>> iterator() {
            return new EntryIterator();
        }

        public boolean contains(Object o) {
            if (!(o instanceof Map.Entry<?, ?>)) {
                return false;
            }
            Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
            V v = get(e.getKey());
            return v != null && v.equals(e.getValue());
        }

        public boolean remove(Object o) {
            if (!(o instanceof Map.Entry<?, ?>)) {
                return false;
            }
            Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
            return ConcurrentHashMap.this.remove(e.getKey(), e.getValue());
        }

        public int size() {
            return ConcurrentHashMap.this.size();
        }

        public boolean isEmpty() {
            return ConcurrentHashMap.this.isEmpty();
        }

        public void clear() {
            ConcurrentHashMap.this.clear();
        }
    }
}
