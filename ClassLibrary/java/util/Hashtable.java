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
    /** The size at which the table grows. */
    private int threshold;
    private final float loadFactor;
    /**
     * False: the layout of the platform's Hashtable (index by hash modulo the length,
     * new entries first in their bucket, growth to twice the length plus one, iteration
     * from the last bucket down). True: the layout the platform's Properties has from the
     * concurrent hash map it keeps its entries in (power-of-two lengths, the hash's high
     * half folded in, new entries last in their bucket, iteration from the first bucket
     * up). Either way the order of the entries follows from the same insertions and
     * capacity as on the platform.
     */
    private final boolean concurrentLayout;
    private transient int modCount;
    private transient Set<K> keySet;
    private transient Set<Map.Entry<K, V>> entrySet;
    private transient Collection<V> values;

    // The concurrent layout's limits: its largest table, and the bucket length that makes
    // the map grow (to several times its size) while the table is small.
    private static final int MAXIMUM_CONCURRENT = 1 << 30;
    private static final int CROWDED_BUCKET = 8;
    private static final int SMALL_TABLE = 64;

    public Hashtable() {
        this(11, 0.75f);
    }

    public Hashtable(int initialCapacity) {
        this(initialCapacity, 0.75f);
    }

    public Hashtable(int initialCapacity, float loadFactor) {
        if (initialCapacity < 0) {
            throw new IllegalArgumentException("Illegal Capacity: " + initialCapacity);
        }
        if (loadFactor <= 0 || loadFactor != loadFactor) {
            throw new IllegalArgumentException("Illegal Load: " + loadFactor);
        }
        this.loadFactor = loadFactor;
        this.concurrentLayout = false;
        table = new Entry[initialCapacity == 0 ? 1 : initialCapacity];
        threshold = thresholdFor(table.length);
    }

    /** A table big enough for the map's entries, which it takes. */
    public Hashtable(Map<? extends K, ? extends V> t) {
        this(Math.max(2 * t.size(), 11), 0.75f);
        putAll(t);
    }

    /** An empty table in the concurrent layout, for about the given number of entries. */
    Hashtable(boolean concurrentLayout, int initialCapacity) {
        this.loadFactor = 0.75f;
        this.concurrentLayout = concurrentLayout;
        int length = concurrentLayout ? powerOfTwoAtLeast(initialCapacity + (initialCapacity >>> 1) + 1)
                : Math.max(initialCapacity, 1);
        table = new Entry[length];
        threshold = thresholdFor(length);
    }

    private int thresholdFor(int length) {
        if (concurrentLayout) {
            return length - (length >>> 2);
        }
        return (int) Math.min(length * loadFactor, Integer.MAX_VALUE - 7);
    }

    private static int powerOfTwoAtLeast(int n) {
        int length = 1;
        while (length < n && length < MAXIMUM_CONCURRENT) {
            length <<= 1;
        }
        return length;
    }

    private int bucketOf(int hash, int length) {
        if (concurrentLayout) {
            return (hash ^ (hash >>> 16)) & 0x7fffffff & (length - 1);
        }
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
        for (Entry e = table[bucketOf(hash, table.length)]; e != null; e = e.next) {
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
        for (Entry e = table[bucketOf(hash, table.length)]; e != null; e = e.next) {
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
        return valueOf(insert(key, value));
    }

    /** Stores the value under the key; the value it replaces, or null. */
    private Object insert(Object key, Object value) {
        int hash = key.hashCode();
        int index = bucketOf(hash, table.length);
        Entry last = null;
        int bucketLength = 0;
        for (Entry e = table[index]; e != null; e = e.next) {
            if (e.hash == hash && e.key.equals(key)) {
                Object old = e.value;
                e.value = value;
                return old;
            }
            last = e;
            bucketLength++;
        }
        modCount++;
        if (!concurrentLayout) {
            if (count >= threshold) {
                rehash();
                index = bucketOf(hash, table.length);
            }
            table[index] = new Entry(hash, key, value, table[index]);
            count++;
            return null;
        }
        Entry added = new Entry(hash, key, value, null);
        if (last == null) {
            table[index] = added;
        } else {
            last.next = added;
        }
        if (bucketLength >= CROWDED_BUCKET && table.length < SMALL_TABLE) {
            presize(table.length << 1);
        }
        count++;
        while (count >= threshold && table.length < MAXIMUM_CONCURRENT) {
            doubleConcurrent();
        }
        return null;
    }

    /** Grows the table to about twice its length and moves every entry. */
    protected void rehash() {
        if (concurrentLayout) {
            // The concurrent layout grows by itself as entries are added.
            return;
        }
        Entry[] old = table;
        Entry[] grown = new Entry[old.length * 2 + 1];
        for (int i = old.length - 1; i >= 0; i--) {
            Entry e = old[i];
            while (e != null) {
                Entry next = e.next;
                int index = bucketOf(e.hash, grown.length);
                e.next = grown[index];
                grown[index] = e;
                e = next;
            }
        }
        modCount++;
        table = grown;
        threshold = thresholdFor(grown.length);
    }

    /** The concurrent layout grows until it has room for about size entries. */
    private void presize(int size) {
        int wanted = powerOfTwoAtLeast(size + (size >>> 1) + 1);
        while (wanted > threshold && table.length < MAXIMUM_CONCURRENT) {
            doubleConcurrent();
        }
    }

    /**
     * Doubles a table in the concurrent layout. Bucket i splits into i and i + length.
     * The last stretch of a bucket whose entries all go the same way moves as it is; the
     * entries before it go first in their new bucket, in reverse order.
     */
    private void doubleConcurrent() {
        Entry[] old = table;
        int n = old.length;
        Entry[] grown = new Entry[n * 2];
        for (int i = 0; i < n; i++) {
            Entry head = old[i];
            if (head == null) {
                continue;
            }
            Entry lastRun = head;
            int runBit = spreadBit(head.hash, n);
            for (Entry e = head.next; e != null; e = e.next) {
                int bit = spreadBit(e.hash, n);
                if (bit != runBit) {
                    runBit = bit;
                    lastRun = e;
                }
            }
            Entry low = runBit == 0 ? lastRun : null;
            Entry high = runBit == 0 ? null : lastRun;
            for (Entry e = head; e != lastRun; e = e.next) {
                if (spreadBit(e.hash, n) == 0) {
                    low = new Entry(e.hash, e.key, e.value, low);
                } else {
                    high = new Entry(e.hash, e.key, e.value, high);
                }
            }
            grown[i] = low;
            grown[i + n] = high;
        }
        modCount++;
        table = grown;
        threshold = thresholdFor(grown.length);
    }

    private static int spreadBit(int hash, int n) {
        return (hash ^ (hash >>> 16)) & n;
    }

    public synchronized V remove(Object key) {
        int hash = key.hashCode();
        int index = bucketOf(hash, table.length);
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
        if (concurrentLayout) {
            presize(m.size());
        }
        for (Iterator<? extends Map.Entry<? extends K, ? extends V>> it = m.entrySet().iterator(); it.hasNext();) {
            Map.Entry<? extends K, ? extends V> e = it.next();
            put(e.getKey(), e.getValue());
        }
    }

    /**
     * A shallow copy: keys and values are shared. A table in the Hashtable layout is copied
     * bucket for bucket; one in the concurrent layout is filled afresh in iteration order,
     * sized for its entries.
     */
    public synchronized Object clone() {
        Hashtable<K, V> copy;
        try {
            @SuppressWarnings("unchecked")
            Hashtable<K, V> c = (Hashtable<K, V>) super.clone();
            copy = c;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
        copy.keySet = null;
        copy.entrySet = null;
        copy.values = null;
        copy.modCount = 0;
        if (!concurrentLayout) {
            copy.table = new Entry[table.length];
            for (int i = 0; i < table.length; i++) {
                Entry tail = null;
                for (Entry e = table[i]; e != null; e = e.next) {
                    Entry c = new Entry(e.hash, e.key, e.value, null);
                    if (tail == null) {
                        copy.table[i] = c;
                    } else {
                        tail.next = c;
                    }
                    tail = c;
                }
            }
            return copy;
        }
        int size = count;
        int length = Math.max(16, powerOfTwoAtLeast(size + (size >>> 1) + 1));
        copy.table = new Entry[length];
        copy.threshold = copy.thresholdFor(length);
        copy.count = 0;
        copy.presize(size);
        for (Iterator<Entry> it = new TableIterator(); it.hasNext();) {
            Entry e = it.next();
            copy.insert(e.key, e.value);
        }
        return copy;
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
        private int bucketsLeft = table.length;
        private Entry next;
        private Entry current;
        private int expectedModCount = modCount;

        TableIterator() {
            advanceFrom(null);
        }

        private void advanceFrom(Entry e) {
            next = e == null ? null : e.next;
            while (next == null && bucketsLeft > 0) {
                bucketsLeft--;
                next = table[concurrentLayout ? table.length - 1 - bucketsLeft : bucketsLeft];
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
        for (Iterator<Entry> it = new TableIterator(); it.hasNext();) {
            Entry e = it.next();
            items[n++] = keys ? e.key : e.value;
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
