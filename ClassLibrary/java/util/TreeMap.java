package java.util;

/**
 * A map sorted by its keys' natural order or by a comparator, kept in a red-black tree.
 * Every path from the root to a leaf holds the same number of black nodes and no red node
 * has a red child, so the tree's height stays within twice the logarithm of its size.
 *
 * Removing a node never moves a key or value into another node: a node with two children
 * trades places with its successor first. So an entry that an iterator holds (the next
 * one, or the first one past a view's range) stays the same entry whatever is removed
 * through that iterator.
 */
public class TreeMap<K, V> extends AbstractMap<K, V> implements NavigableMap<K, V>, Cloneable, java.io.Serializable {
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
    transient int modCount;
    private transient Set<Map.Entry<K, V>> entrySet;
    private transient NavigableSet<K> navigableKeySet;
    private transient NavigableMap<K, V> descendingMap;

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
        buildFromSorted(m.size(), m.entrySet().iterator(), false, null);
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
        for (Entry<K, V> e = firstNode(); e != null; e = successor(e)) {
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
        return keyOrThrow(firstNode());
    }

    public K lastKey() {
        return keyOrThrow(lastNode());
    }

    static <K> K keyOrThrow(Entry<K, ?> e) {
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e.key;
    }

    static <K> K keyOrNull(Entry<K, ?> e) {
        return e == null ? null : e.key;
    }

    /** What the navigation methods hand out: a copy of the entry that refuses setValue. */
    static <K, V> Map.Entry<K, V> snapshot(Entry<K, V> e) {
        return e == null ? null : new AbstractMap.SimpleImmutableEntry<K, V>(e.key, e.value);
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

    /** An empty map takes a sorted map of the same order in linear time, without put. */
    public void putAll(Map<? extends K, ? extends V> map) {
        if (size == 0 && map.size() != 0 && map instanceof SortedMap) {
            Comparator<?> c = ((SortedMap<?, ?>) map).comparator();
            if (Arrays.same(c, comparator)) {
                buildFromSorted(map.size(), map.entrySet().iterator(), false, null);
                return;
            }
        }
        super.putAll(map);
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

    /** A copy with its own tree of the same keys and values; keys and values are shared. */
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
        copy.navigableKeySet = null;
        copy.descendingMap = null;
        copy.buildFromSorted(size, new Walker<Map.Entry<K, V>>(firstNode(), null, false, ENTRIES), false, null);
        return copy;
    }

    /**
     * Replaces the contents by n items in ascending order (entries, or keys that all get
     * value) as a tree balanced by halving: every path from the root to a missing child
     * holds either floor(log2(n+1)) or one more nodes, so colouring red exactly the nodes
     * at depth floor(log2(n+1)) (which have no children) evens the black counts.
     */
    final void buildFromSorted(int n, Iterator<?> items, boolean keysOnly, V value) {
        modCount++;
        root = build(0, 0, n - 1, 31 - Integer.numberOfLeadingZeros(n + 1), items, keysOnly, value);
        size = n;
    }

    @SuppressWarnings("unchecked")
    private Entry<K, V> build(int depth, int lo, int hi, int redDepth, Iterator<?> items, boolean keysOnly, V value) {
        if (hi < lo) {
            return null;
        }
        int mid = (lo + hi) >>> 1;
        Entry<K, V> left = build(depth + 1, lo, mid - 1, redDepth, items, keysOnly, value);
        Object item = items.next();
        Entry<K, V> node;
        if (keysOnly) {
            node = new Entry<K, V>((K) item, value, null);
        } else {
            Map.Entry<? extends K, ? extends V> e = (Map.Entry<? extends K, ? extends V>) item;
            node = new Entry<K, V>(e.getKey(), e.getValue(), null);
        }
        node.left = left;
        if (left != null) {
            left.parent = node;
        }
        Entry<K, V> right = build(depth + 1, mid + 1, hi, redDepth, items, keysOnly, value);
        node.right = right;
        if (right != null) {
            right.parent = node;
        }
        if (depth == redDepth) {
            node.color = RED;
        }
        return node;
    }

    // Navigation.

    public Map.Entry<K, V> firstEntry() {
        return snapshot(firstNode());
    }

    public Map.Entry<K, V> lastEntry() {
        return snapshot(lastNode());
    }

    public Map.Entry<K, V> pollFirstEntry() {
        return removeAndSnapshot(firstNode());
    }

    public Map.Entry<K, V> pollLastEntry() {
        return removeAndSnapshot(lastNode());
    }

    final Map.Entry<K, V> removeAndSnapshot(Entry<K, V> e) {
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

    /**
     * The entry with the least key above key (or equal to it when inclusive). Like the
     * other searches it compares only against keys in the tree, so an empty map answers
     * null even for a key its order refuses.
     */
    final Entry<K, V> findAbove(Object key, boolean inclusive) {
        Entry<K, V> best = null;
        Entry<K, V> p = root;
        while (p != null) {
            int c = compare(key, p.key);
            if (c == 0 && inclusive) {
                return p;
            }
            if (c < 0) {
                best = p;
                p = p.left;
            } else {
                p = p.right;
            }
        }
        return best;
    }

    /** The entry with the greatest key below key (or equal to it when inclusive). */
    final Entry<K, V> findBelow(Object key, boolean inclusive) {
        Entry<K, V> best = null;
        Entry<K, V> p = root;
        while (p != null) {
            int c = compare(key, p.key);
            if (c == 0 && inclusive) {
                return p;
            }
            if (c > 0) {
                best = p;
                p = p.right;
            } else {
                p = p.left;
            }
        }
        return best;
    }

    final Entry<K, V> firstNode() {
        Entry<K, V> p = root;
        if (p != null) {
            while (p.left != null) {
                p = p.left;
            }
        }
        return p;
    }

    final Entry<K, V> lastNode() {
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

    /** Hangs child where old hung under parent (or at the root). */
    private void replaceChild(Entry<K, V> parent, Entry<K, V> old, Entry<K, V> child) {
        if (parent == null) {
            root = child;
        } else if (parent.left == old) {
            parent.left = child;
        } else {
            parent.right = child;
        }
    }

    private void rotateLeft(Entry<K, V> p) {
        Entry<K, V> r = p.right;
        p.right = r.left;
        if (r.left != null) {
            r.left.parent = p;
        }
        r.parent = p.parent;
        replaceChild(p.parent, p, r);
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
        replaceChild(p.parent, p, l);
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
     * Removes p. A node with two children first trades places (and colours) with its
     * successor, the leftmost node of its right subtree, so that it has at most one child
     * when it is unlinked; no other node changes its key or value.
     */
    final void deleteEntry(Entry<K, V> p) {
        modCount++;
        size--;
        if (p.left != null && p.right != null) {
            swapWithSuccessor(p, successor(p));
        }
        Entry<K, V> replacement = p.left != null ? p.left : p.right;
        if (replacement != null) {
            replacement.parent = p.parent;
            replaceChild(p.parent, p, replacement);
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
                replaceChild(p.parent, p, null);
                p.parent = null;
            }
        }
    }

    /** Exchanges the tree positions of p and its successor s (which has no left child). */
    private void swapWithSuccessor(Entry<K, V> p, Entry<K, V> s) {
        Entry<K, V> pParent = p.parent;
        Entry<K, V> pLeft = p.left;
        Entry<K, V> pRight = p.right;
        Entry<K, V> sParent = s.parent;
        Entry<K, V> sRight = s.right;
        boolean c = p.color;
        p.color = s.color;
        s.color = c;

        s.parent = pParent;
        replaceChild(pParent, p, s);
        s.left = pLeft;
        pLeft.parent = s;
        if (sParent == p) {
            s.right = p;
            p.parent = s;
        } else {
            s.right = pRight;
            pRight.parent = s;
            sParent.left = p;
            p.parent = sParent;
        }
        p.left = null;
        p.right = sRight;
        if (sRight != null) {
            sRight.parent = p;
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

    static final int ENTRIES = 0;
    static final int KEYS = 1;
    static final int VALUES = 2;

    /**
     * Walks the tree from first, upwards or downwards, and stops before fence (the first
     * entry past a view's range; null walks to the end). Handing out entries, keys or
     * values by kind.
     */
    final class Walker<T> implements Iterator<T> {
        private Entry<K, V> next;
        private Entry<K, V> lastReturned;
        private final Entry<K, V> fence;
        private final boolean descending;
        private final int kind;
        private int expectedModCount = modCount;

        Walker(Entry<K, V> first, Entry<K, V> fence, boolean descending, int kind) {
            this.next = first;
            this.fence = fence;
            this.descending = descending;
            this.kind = kind;
        }

        public boolean hasNext() {
            return next != null && next != fence;
        }

        @SuppressWarnings("unchecked")
        public T next() {
            Entry<K, V> e = next;
            if (e == null || e == fence) {
                throw new NoSuchElementException();
            }
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            next = descending ? predecessor(e) : successor(e);
            lastReturned = e;
            return (T) (kind == KEYS ? e.key : kind == VALUES ? e.value : e);
        }

        public void remove() {
            if (lastReturned == null) {
                throw new IllegalStateException();
            }
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
            deleteEntry(lastReturned);
            expectedModCount = modCount;
            lastReturned = null;
        }
    }

    public Set<K> keySet() {
        return navigableKeySet();
    }

    public NavigableSet<K> navigableKeySet() {
        NavigableSet<K> s = navigableKeySet;
        if (s == null) {
            navigableKeySet = s = new NavigableKeySet<K>(this);
        }
        return s;
    }

    public NavigableSet<K> descendingKeySet() {
        return descendingMap().navigableKeySet();
    }

    public NavigableMap<K, V> descendingMap() {
        NavigableMap<K, V> m = descendingMap;
        if (m == null) {
            descendingMap = m = new TreeSubMap<K, V>(this, true, null, true, true, null, true, true);
        }
        return m;
    }

    public Set<Map.Entry<K, V>> entrySet() {
        Set<Map.Entry<K, V>> s = entrySet;
        if (s == null) {
            entrySet = s = new AbstractSet<Map.Entry<K, V>>() {
                public Iterator<Map.Entry<K, V>> iterator() {
                    return new Walker<Map.Entry<K, V>>(firstNode(), null, false, ENTRIES);
                }

                public int size() {
                    return size;
                }

                public boolean contains(Object o) {
                    return matchingEntry(o) != null;
                }

                public boolean remove(Object o) {
                    Entry<K, V> e = matchingEntry(o);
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
        return s;
    }

    /** The tree's entry equal to o (a Map.Entry with a key and value found here), or null. */
    final Entry<K, V> matchingEntry(Object o) {
        if (!(o instanceof Map.Entry)) {
            return null;
        }
        Map.Entry<?, ?> entry = (Map.Entry<?, ?>) o;
        Entry<K, V> e = getEntry(entry.getKey());
        return e != null && Arrays.same(e.value, entry.getValue()) ? e : null;
    }

    public NavigableMap<K, V> subMap(K fromKey, boolean fromInclusive, K toKey, boolean toInclusive) {
        return new TreeSubMap<K, V>(this, false, fromKey, fromInclusive, false, toKey, toInclusive, false);
    }

    public NavigableMap<K, V> headMap(K toKey, boolean inclusive) {
        return new TreeSubMap<K, V>(this, true, null, true, false, toKey, inclusive, false);
    }

    public NavigableMap<K, V> tailMap(K fromKey, boolean inclusive) {
        return new TreeSubMap<K, V>(this, false, fromKey, inclusive, true, null, true, false);
    }

    public SortedMap<K, V> subMap(K fromKey, K toKey) {
        return subMap(fromKey, true, toKey, false);
    }

    public SortedMap<K, V> headMap(K toKey) {
        return headMap(toKey, false);
    }

    public SortedMap<K, V> tailMap(K fromKey) {
        return tailMap(fromKey, true);
    }
}
