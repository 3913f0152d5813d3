package java.util;

/**
 * A map sorted by its keys' natural order or by a comparator, kept in a red-black tree.
 * Every path from the root to a leaf holds the same number of black nodes and no red node
 * has a red child, so the tree's height stays within twice the logarithm of its size.
 */
public class TreeMap<K, V> extends AbstractMap<K, V> implements SortedMap<K, V>, Cloneable, java.io.Serializable {
    private static final boolean RED = false;
    private static final boolean BLACK = true;

    static final class Entry<K, V> implements Map.Entry<K, V> {
        K key;
        V value;
        Entry<K, V> left;
        Entry<K, V> right;
        Entry<K, V> parent;
        boolean color = BLACK;

        Entry(K key, V value, Entry<K, V> parent) {
            this.key = key;
            this.value = value;
            this.parent = parent;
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

        public boolean equals(Object o) {
            return entryEquals(key, value, o);
        }

        public int hashCode() {
            return entryHash(key, value);
        }

        public String toString() {
            return key + "=" + value;
        }
    }

    private final Comparator<? super K> comparator;
    private transient Entry<K, V> root;
    private transient int size;
    private transient int modCount;
    private transient Set<Map.Entry<K, V>> entrySet;

    public TreeMap() {
        comparator = null;
    }

    public TreeMap(Comparator<? super K> comparator) {
        this.comparator = comparator;
    }

    public TreeMap(Map<? extends K, ? extends V> m) {
        comparator = null;
        putAll(m);
    }

    public TreeMap(SortedMap<K, ? extends V> m) {
        comparator = m.comparator();
        putAll(m);
    }

    @SuppressWarnings("unchecked")
    final int compare(Object a, Object b) {
        return comparator == null ? ((Comparable<Object>) a).compareTo(b) : comparator.compare((K) a, (K) b);
    }

    public int size() {
        return size;
    }

    public Comparator<? super K> comparator() {
        return comparator;
    }

    final Entry<K, V> getEntry(Object key) {
        if (key == null && comparator == null) {
            throw new NullPointerException();
        }
        Entry<K, V> p = root;
        while (p != null) {
            int c = compare(key, p.key);
            if (c < 0) {
                p = p.left;
            } else if (c > 0) {
                p = p.right;
            } else {
                return p;
            }
        }
        return null;
    }

    public boolean containsKey(Object key) {
        return getEntry(key) != null;
    }

    public boolean containsValue(Object value) {
        for (Entry<K, V> e = firstEntryNode(); e != null; e = successor(e)) {
            if (Arrays.same(value, e.value)) {
                return true;
            }
        }
        return false;
    }

    public V get(Object key) {
        Entry<K, V> e = getEntry(key);
        return e == null ? null : e.value;
    }

    public K firstKey() {
        return keyOrThrow(firstEntryNode());
    }

    public K lastKey() {
        return keyOrThrow(lastEntryNode());
    }

    private static <K> K keyOrThrow(Entry<K, ?> e) {
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e.key;
    }

    public V put(K key, V value) {
        Entry<K, V> t = root;
        if (t == null) {
            compare(key, key); // a key the order cannot take fails here, before anything changes
            root = new Entry<K, V>(key, value, null);
            size = 1;
            modCount++;
            return null;
        }
        if (key == null && comparator == null) {
            throw new NullPointerException();
        }
        Entry<K, V> parent;
        int c;
        do {
            parent = t;
            c = compare(key, t.key);
            if (c < 0) {
                t = t.left;
            } else if (c > 0) {
                t = t.right;
            } else {
                return t.setValue(value);
            }
        } while (t != null);
        Entry<K, V> e = new Entry<K, V>(key, value, parent);
        if (c < 0) {
            parent.left = e;
        } else {
            parent.right = e;
        }
        fixAfterInsertion(e);
        size++;
        modCount++;
        return null;
    }

    public V remove(Object key) {
        Entry<K, V> e = getEntry(key);
        if (e == null) {
            return null;
        }
        V old = e.value;
        deleteEntry(e);
        return old;
    }

    public void clear() {
        modCount++;
        size = 0;
        root = null;
    }

    @SuppressWarnings("unchecked")
    public Object clone() {
        TreeMap<K, V> copy;
        try {
            copy = (TreeMap<K, V>) super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
        copy.root = null;
        copy.size = 0;
        copy.modCount = 0;
        copy.entrySet = null;
        for (Entry<K, V> e = firstEntryNode(); e != null; e = successor(e)) {
            copy.put(e.key, e.value);
        }
        return copy;
    }

    // Navigation: the entries returned are snapshots that refuse setValue.

    public Map.Entry<K, V> firstEntry() {
        return snapshot(firstEntryNode());
    }

    public Map.Entry<K, V> lastEntry() {
        return snapshot(lastEntryNode());
    }

    public Map.Entry<K, V> pollFirstEntry() {
        Entry<K, V> e = firstEntryNode();
        Map.Entry<K, V> result = snapshot(e);
        if (e != null) {
            deleteEntry(e);
        }
        return result;
    }

    public Map.Entry<K, V> pollLastEntry() {
        Entry<K, V> e = lastEntryNode();
        Map.Entry<K, V> result = snapshot(e);
        if (e != null) {
            deleteEntry(e);
        }
        return result;
    }

    public Map.Entry<K, V> lowerEntry(K key) {
        return snapshot(findBelow(key, false));
    }

    public K lowerKey(K key) {
        return keyOrNull(findBelow(key, false));
    }

    public Map.Entry<K, V> floorEntry(K key) {
        return snapshot(findBelow(key, true));
    }

    public K floorKey(K key) {
        return keyOrNull(findBelow(key, true));
    }

    public Map.Entry<K, V> ceilingEntry(K key) {
        return snapshot(findAbove(key, true));
    }

    public K ceilingKey(K key) {
        return keyOrNull(findAbove(key, true));
    }

    public Map.Entry<K, V> higherEntry(K key) {
        return snapshot(findAbove(key, false));
    }

    public K higherKey(K key) {
        return keyOrNull(findAbove(key, false));
    }

    private static <K, V> Map.Entry<K, V> snapshot(Entry<K, V> e) {
        return e == null ? null : new AbstractMap.SimpleImmutableEntry<K, V>(e.key, e.value);
    }

    private static <K> K keyOrNull(Entry<K, ?> e) {
        return e == null ? null : e.key;
    }

    /** The entry with the least key above key (or equal to it when inclusive). */
    final Entry<K, V> findAbove(Object key, boolean inclusive) {
        if (key == null && comparator == null) {
            throw new NullPointerException();
        }
        Entry<K, V> best = null;
        Entry<K, V> p = root;
        while (p != null) {
            int c = compare(key, p.key);
            if (c < 0 || (c == 0 && inclusive)) {
                best = p;
                if (c == 0) {
                    return p;
                }
                p = p.left;
            } else {
                p = p.right;
            }
        }
        return best;
    }

    /** The entry with the greatest key below key (or equal to it when inclusive). */
    final Entry<K, V> findBelow(Object key, boolean inclusive) {
        if (key == null && comparator == null) {
            throw new NullPointerException();
        }
        Entry<K, V> best = null;
        Entry<K, V> p = root;
        while (p != null) {
            int c = compare(key, p.key);
            if (c > 0 || (c == 0 && inclusive)) {
                best = p;
                if (c == 0) {
                    return p;
                }
                p = p.right;
            } else {
                p = p.left;
            }
        }
        return best;
    }

    final Entry<K, V> firstEntryNode() {
        Entry<K, V> p = root;
        if (p != null) {
            while (p.left != null) {
                p = p.left;
            }
        }
        return p;
    }

    final Entry<K, V> lastEntryNode() {
        Entry<K, V> p = root;
        if (p != null) {
            while (p.right != null) {
                p = p.right;
            }
        }
        return p;
    }

    static <K, V> Entry<K, V> successor(Entry<K, V> t) {
        if (t.right != null) {
            Entry<K, V> p = t.right;
            while (p.left != null) {
                p = p.left;
            }
            return p;
        }
        Entry<K, V> child = t;
        Entry<K, V> p = t.parent;
        while (p != null && child == p.right) {
            child = p;
            p = p.parent;
        }
        return p;
    }

    static <K, V> Entry<K, V> predecessor(Entry<K, V> t) {
        if (t.left != null) {
            Entry<K, V> p = t.left;
            while (p.right != null) {
                p = p.right;
            }
            return p;
        }
        Entry<K, V> child = t;
        Entry<K, V> p = t.parent;
        while (p != null && child == p.left) {
            child = p;
            p = p.parent;
        }
        return p;
    }

    // Red-black balancing. Missing children count as black leaves.

    private static <K, V> boolean colorOf(Entry<K, V> p) {
        return p == null ? BLACK : p.color;
    }

    private static <K, V> Entry<K, V> parentOf(Entry<K, V> p) {
        return p == null ? null : p.parent;
    }

    private static <K, V> void setColor(Entry<K, V> p, boolean c) {
        if (p != null) {
            p.color = c;
        }
    }

    private static <K, V> Entry<K, V> leftOf(Entry<K, V> p) {
        return p == null ? null : p.left;
    }

    private static <K, V> Entry<K, V> rightOf(Entry<K, V> p) {
        return p == null ? null : p.right;
    }

    private void rotateLeft(Entry<K, V> p) {
        Entry<K, V> r = p.right;
        p.right = r.left;
        if (r.left != null) {
            r.left.parent = p;
        }
        r.parent = p.parent;
        if (p.parent == null) {
            root = r;
        } else if (p.parent.left == p) {
            p.parent.left = r;
        } else {
            p.parent.right = r;
        }
        r.left = p;
        p.parent = r;
    }

    private void rotateRight(Entry<K, V> p) {
        Entry<K, V> l = p.left;
        p.left = l.right;
        if (l.right != null) {
            l.right.parent = p;
        }
        l.parent = p.parent;
        if (p.parent == null) {
            root = l;
        } else if (p.parent.right == p) {
            p.parent.right = l;
        } else {
            p.parent.left = l;
        }
        l.right = p;
        p.parent = l;
    }

    /** A new red node may sit under a red parent: recolour or rotate upwards until it does not. */
    private void fixAfterInsertion(Entry<K, V> x) {
        x.color = RED;
        while (x != null && x != root && x.parent.color == RED) {
            Entry<K, V> grand = parentOf(parentOf(x));
            if (parentOf(x) == leftOf(grand)) {
                Entry<K, V> uncle = rightOf(grand);
                if (colorOf(uncle) == RED) {
                    setColor(parentOf(x), BLACK);
                    setColor(uncle, BLACK);
                    setColor(grand, RED);
                    x = grand;
                } else {
                    if (x == rightOf(parentOf(x))) {
                        x = parentOf(x);
                        rotateLeft(x);
                    }
                    setColor(parentOf(x), BLACK);
                    setColor(parentOf(parentOf(x)), RED);
                    rotateRight(parentOf(parentOf(x)));
                }
            } else {
                Entry<K, V> uncle = leftOf(grand);
                if (colorOf(uncle) == RED) {
                    setColor(parentOf(x), BLACK);
                    setColor(uncle, BLACK);
                    setColor(grand, RED);
                    x = grand;
                } else {
                    if (x == leftOf(parentOf(x))) {
                        x = parentOf(x);
                        rotateRight(x);
                    }
                    setColor(parentOf(x), BLACK);
                    setColor(parentOf(parentOf(x)), RED);
                    rotateLeft(parentOf(parentOf(x)));
                }
            }
        }
        root.color = BLACK;
    }

    /**
     * Removes p. A node with two children takes its successor's key and value, and the
     * successor (with at most one child) is unlinked instead.
     */
    final void deleteEntry(Entry<K, V> p) {
        modCount++;
        size--;
        if (p.left != null && p.right != null) {
            Entry<K, V> s = successor(p);
            p.key = s.key;
            p.value = s.value;
            p = s;
        }
        Entry<K, V> replacement = p.left != null ? p.left : p.right;
        if (replacement != null) {
            replacement.parent = p.parent;
            if (p.parent == null) {
                root = replacement;
            } else if (p == p.parent.left) {
                p.parent.left = replacement;
            } else {
                p.parent.right = replacement;
            }
            p.left = p.right = p.parent = null;
            if (p.color == BLACK) {
                fixAfterDeletion(replacement);
            }
        } else if (p.parent == null) {
            root = null;
        } else {
            // A leaf: rebalance while it still hangs in the tree, then cut it off.
            if (p.color == BLACK) {
                fixAfterDeletion(p);
            }
            if (p.parent != null) {
                if (p == p.parent.left) {
                    p.parent.left = null;
                } else if (p == p.parent.right) {
                    p.parent.right = null;
                }
                p.parent = null;
            }
        }
    }

    /** x carries an extra black: push it up or absorb it with rotations and recolouring. */
    private void fixAfterDeletion(Entry<K, V> x) {
        while (x != root && colorOf(x) == BLACK) {
            if (x == leftOf(parentOf(x))) {
                Entry<K, V> sib = rightOf(parentOf(x));
                if (colorOf(sib) == RED) {
                    setColor(sib, BLACK);
                    setColor(parentOf(x), RED);
                    rotateLeft(parentOf(x));
                    sib = rightOf(parentOf(x));
                }
                if (colorOf(leftOf(sib)) == BLACK && colorOf(rightOf(sib)) == BLACK) {
                    setColor(sib, RED);
                    x = parentOf(x);
                } else {
                    if (colorOf(rightOf(sib)) == BLACK) {
                        setColor(leftOf(sib), BLACK);
                        setColor(sib, RED);
                        rotateRight(sib);
                        sib = rightOf(parentOf(x));
                    }
                    setColor(sib, colorOf(parentOf(x)));
                    setColor(parentOf(x), BLACK);
                    setColor(rightOf(sib), BLACK);
                    rotateLeft(parentOf(x));
                    x = root;
                }
            } else {
                Entry<K, V> sib = leftOf(parentOf(x));
                if (colorOf(sib) == RED) {
                    setColor(sib, BLACK);
                    setColor(parentOf(x), RED);
                    rotateRight(parentOf(x));
                    sib = leftOf(parentOf(x));
                }
                if (colorOf(rightOf(sib)) == BLACK && colorOf(leftOf(sib)) == BLACK) {
                    setColor(sib, RED);
                    x = parentOf(x);
                } else {
                    if (colorOf(leftOf(sib)) == BLACK) {
                        setColor(rightOf(sib), BLACK);
                        setColor(sib, RED);
                        rotateLeft(sib);
                        sib = leftOf(parentOf(x));
                    }
                    setColor(sib, colorOf(parentOf(x)));
                    setColor(parentOf(x), BLACK);
                    setColor(leftOf(sib), BLACK);
                    rotateRight(parentOf(x));
                    x = root;
                }
            }
        }
        setColor(x, BLACK);
    }

    // Iteration and views.

    /** Walks entries upwards from first while below the fence (null: to the end). */
    class EntryIterator implements Iterator<Map.Entry<K, V>> {
        private Entry<K, V> next;
        private Entry<K, V> lastReturned;
        private int expectedModCount = modCount;
        private final Object fenceKey;
        private final boolean toEnd;
        private final boolean descending;

        EntryIterator(Entry<K, V> first, boolean toEnd, Object fenceKey, boolean descending) {
            this.toEnd = toEnd;
            this.fenceKey = fenceKey;
            this.descending = descending;
            this.next = beforeFence(first) ? first : null;
        }

        private boolean beforeFence(Entry<K, V> e) {
            return e != null && (toEnd || compare(e.key, fenceKey) < 0);
        }

        public final boolean hasNext() {
            return next != null;
        }

        final Entry<K, V> nextEntry() {
            Entry<K, V> e = next;
            if (e == null) {
                throw new NoSuchElementException();
            }
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            Entry<K, V> following = descending ? predecessor(e) : successor(e);
            next = beforeFence(following) ? following : null;
            lastReturned = e;
            return e;
        }

        public Map.Entry<K, V> next() {
            return nextEntry();
        }

        public final void remove() {
            if (lastReturned == null) {
                throw new IllegalStateException();
            }
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            // Deleting a node with two children moves its successor's contents into it: the
            // next entry, when the walk has one (a successor past the fence stays past it).
            if (!descending && next != null && lastReturned.left != null && lastReturned.right != null) {
                next = lastReturned;
            }
            deleteEntry(lastReturned);
            expectedModCount = modCount;
            lastReturned = null;
        }
    }

    Iterator<K> keyIterator(Entry<K, V> first, boolean toEnd, Object fenceKey, boolean descending) {
        final EntryIterator it = new EntryIterator(first, toEnd, fenceKey, descending);
        return new Iterator<K>() {
            public boolean hasNext() {
                return it.hasNext();
            }

            public K next() {
                return it.nextEntry().key;
            }

            public void remove() {
                it.remove();
            }
        };
    }

    public Set<K> keySet() {
        if (keySet == null) {
            keySet = new AbstractSet<K>() {
                public Iterator<K> iterator() {
                    return keyIterator(firstEntryNode(), true, null, false);
                }

                public int size() {
                    return size;
                }

                public boolean contains(Object o) {
                    return containsKey(o);
                }

                public boolean remove(Object o) {
                    Entry<K, V> e = getEntry(o);
                    if (e == null) {
                        return false;
                    }
                    deleteEntry(e);
                    return true;
                }

                public void clear() {
                    TreeMap.this.clear();
                }
            };
        }
        return keySet;
    }

    public Set<Map.Entry<K, V>> entrySet() {
        if (entrySet == null) {
            entrySet = new EntrySet(true, null, true, null);
        }
        return entrySet;
    }

    /** The entries between two bounds: from fromKey inclusive (or the start) to toKey exclusive (or the end). */
    private final class EntrySet extends AbstractSet<Map.Entry<K, V>> {
        final boolean fromStart;
        final Object fromKey;
        final boolean toEnd;
        final Object toKey;

        EntrySet(boolean fromStart, Object fromKey, boolean toEnd, Object toKey) {
            this.fromStart = fromStart;
            this.fromKey = fromKey;
            this.toEnd = toEnd;
            this.toKey = toKey;
        }

        boolean inRange(Object key) {
            return (fromStart || compare(key, fromKey) >= 0) && (toEnd || compare(key, toKey) < 0);
        }

        Entry<K, V> lowest() {
            Entry<K, V> e = fromStart ? firstEntryNode() : findAbove(fromKey, true);
            return e != null && (toEnd || compare(e.key, toKey) < 0) ? e : null;
        }

        Entry<K, V> highest() {
            Entry<K, V> e = toEnd ? lastEntryNode() : findBelow(toKey, false);
            return e != null && (fromStart || compare(e.key, fromKey) >= 0) ? e : null;
        }

        public Iterator<Map.Entry<K, V>> iterator() {
            return new EntryIterator(lowest(), toEnd, toKey, false);
        }

        public int size() {
            if (fromStart && toEnd) {
                return size;
            }
            int n = 0;
            for (Iterator<Map.Entry<K, V>> it = iterator(); it.hasNext(); it.next()) {
                n++;
            }
            return n;
        }

        public boolean contains(Object o) {
            if (!(o instanceof Map.Entry)) {
                return false;
            }
            Map.Entry<?, ?> entry = (Map.Entry<?, ?>) o;
            Object key = entry.getKey();
            if (!inRange(key)) {
                return false;
            }
            Entry<K, V> e = getEntry(key);
            return e != null && Arrays.same(e.value, entry.getValue());
        }

        public boolean remove(Object o) {
            if (!contains(o)) {
                return false;
            }
            deleteEntry(getEntry(((Map.Entry<?, ?>) o).getKey()));
            return true;
        }
    }

    public SortedMap<K, V> subMap(K fromKey, K toKey) {
        if (compare(fromKey, toKey) > 0) {
            throw new IllegalArgumentException("fromKey > toKey");
        }
        return new SubMap(false, fromKey, false, toKey);
    }

    public SortedMap<K, V> headMap(K toKey) {
        compare(toKey, toKey);
        return new SubMap(true, null, false, toKey);
    }

    public SortedMap<K, V> tailMap(K fromKey) {
        compare(fromKey, fromKey);
        return new SubMap(false, fromKey, true, null);
    }

    /** A live view of the keys within a range; putting a key outside it is refused. */
    private final class SubMap extends AbstractMap<K, V> implements SortedMap<K, V>, java.io.Serializable {
        private final EntrySet entries;

        SubMap(boolean fromStart, Object fromKey, boolean toEnd, Object toKey) {
            entries = new EntrySet(fromStart, fromKey, toEnd, toKey);
        }

        public Set<Map.Entry<K, V>> entrySet() {
            return entries;
        }

        public Comparator<? super K> comparator() {
            return comparator;
        }

        public boolean containsKey(Object key) {
            return entries.inRange(key) && TreeMap.this.containsKey(key);
        }

        public V get(Object key) {
            return entries.inRange(key) ? TreeMap.this.get(key) : null;
        }

        public V put(K key, V value) {
            if (!entries.inRange(key)) {
                throw new IllegalArgumentException("key out of range");
            }
            return TreeMap.this.put(key, value);
        }

        public V remove(Object key) {
            return entries.inRange(key) ? TreeMap.this.remove(key) : null;
        }

        public boolean isEmpty() {
            return entries.lowest() == null;
        }

        public K firstKey() {
            return keyOrThrow(entries.lowest());
        }

        public K lastKey() {
            return keyOrThrow(entries.highest());
        }

        private boolean withinBounds(Object key, boolean asUpperBound) {
            if (!entries.fromStart && compare(key, entries.fromKey) < 0) {
                return false;
            }
            if (!entries.toEnd) {
                int c = compare(key, entries.toKey);
                return asUpperBound ? c <= 0 : c < 0;
            }
            return true;
        }

        public SortedMap<K, V> subMap(K fromKey, K toKey) {
            if (compare(fromKey, toKey) > 0) {
                throw new IllegalArgumentException("fromKey > toKey");
            }
            if (!withinBounds(fromKey, false) || !withinBounds(toKey, true)) {
                throw new IllegalArgumentException("key out of range");
            }
            return new SubMap(false, fromKey, false, toKey);
        }

        public SortedMap<K, V> headMap(K toKey) {
            if (!withinBounds(toKey, true)) {
                throw new IllegalArgumentException("key out of range");
            }
            return new SubMap(entries.fromStart, entries.fromKey, false, toKey);
        }

        public SortedMap<K, V> tailMap(K fromKey) {
            if (!withinBounds(fromKey, false)) {
                throw new IllegalArgumentException("key out of range");
            }
            return new SubMap(false, fromKey, entries.toEnd, entries.toKey);
        }
    }

    /** Keys from the greatest down, for TreeSet.descendingIterator. */
    Iterator<K> descendingKeyIterator() {
        return keyIterator(lastEntryNode(), true, null, true);
    }
}
