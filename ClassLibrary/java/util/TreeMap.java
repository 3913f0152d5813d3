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

    static final class Entry<K, V> implements Map.Entry<K, V> {
        K key;
        V value;
        Entry<K, V> left;
        Entry<K, V> right;
        Entry<K, V> parent;
        boolean red; // new entries are black until balancing paints them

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
        fillFromSorted(m.size(), m.entrySet().iterator(), false, null);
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

    final Entry<K, V> entryFor(Object key) {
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
        return entryFor(key) != null;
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
        Entry<K, V> e = entryFor(key);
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

    static <K> K keyOf(Entry<K, ?> e) {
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
        repairAfterInsert(e);
        size++;
        modCount++;
        return null;
    }

    /** An empty map takes a sorted map of the same order in linear time, without put. */
    public void putAll(Map<? extends K, ? extends V> map) {
        if (size == 0 && map.size() != 0 && map instanceof SortedMap) {
            Comparator<?> c = ((SortedMap<?, ?>) map).comparator();
            if (Arrays.same(c, comparator)) {
                fillFromSorted(map.size(), map.entrySet().iterator(), false, null);
                return;
            }
        }
        super.putAll(map);
    }

    public V remove(Object key) {
        Entry<K, V> e = entryFor(key);
        if (e == null) {
            return null;
        }
        V old = e.value;
        unlink(e);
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
        copy.fillFromSorted(size, new Walker<Map.Entry<K, V>>(firstNode(), null, false, ENTRIES), false, null);
        return copy;
    }

    /**
     * Replaces the contents by n items in ascending order (entries, or keys that all get
     * value) as a tree balanced by halving: every path from the root to a missing child
     * holds either floor(log2(n+1)) or one more nodes, so colouring red exactly the nodes
     * at depth floor(log2(n+1)) (which have no children) evens the black counts.
     */
    final void fillFromSorted(int n, Iterator<?> items, boolean keysOnly, V value) {
        modCount++;
        root = subtree(new SortedItems(items, keysOnly, value), n, 0, 31 - Integer.numberOfLeadingZeros(n + 1));
        size = n;
    }

    /** Hands out the items of fillFromSorted one by one as new entries. */
    private final class SortedItems {
        private final Iterator<?> items;
        private final boolean keysOnly;
        private final V value;

        SortedItems(Iterator<?> items, boolean keysOnly, V value) {
            this.items = items;
            this.keysOnly = keysOnly;
            this.value = value;
        }

        @SuppressWarnings("unchecked")
        Entry<K, V> nextEntry() {
            Object item = items.next();
            if (keysOnly) {
                return new Entry<K, V>((K) item, value, null);
            }
            Map.Entry<? extends K, ? extends V> e = (Map.Entry<? extends K, ? extends V>) item;
            return new Entry<K, V>(e.getKey(), e.getValue(), null);
        }
    }

    /**
     * A subtree of the next count items at the given depth: the smaller half (when count - 1
     * is odd) goes to the left, the node in the middle, the rest to the right. The items are
     * taken in order, so the left subtree is made before its parent's entry.
     */
    private Entry<K, V> subtree(SortedItems source, int count, int depth, int redDepth) {
        if (count == 0) {
            return null;
        }
        int leftCount = (count - 1) / 2;
        Entry<K, V> left = subtree(source, leftCount, depth + 1, redDepth);
        Entry<K, V> node = source.nextEntry();
        Entry<K, V> right = subtree(source, count - 1 - leftCount, depth + 1, redDepth);
        node.left = left;
        node.right = right;
        if (left != null) {
            left.parent = node;
        }
        if (right != null) {
            right.parent = node;
        }
        node.red = depth == redDepth;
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
            unlink(e);
        }
        return result;
    }

    public Map.Entry<K, V> lowerEntry(K key) {
        return snapshot(findBelow(key, false));
    }

    public K lowerKey(K key) {
        return keyOf(findBelow(key, false));
    }

    public Map.Entry<K, V> floorEntry(K key) {
        return snapshot(findBelow(key, true));
    }

    public K floorKey(K key) {
        return keyOf(findBelow(key, true));
    }

    public Map.Entry<K, V> ceilingEntry(K key) {
        return snapshot(findAbove(key, true));
    }

    public K ceilingKey(K key) {
        return keyOf(findAbove(key, true));
    }

    public Map.Entry<K, V> higherEntry(K key) {
        return snapshot(findAbove(key, false));
    }

    public K higherKey(K key) {
        return keyOf(findAbove(key, false));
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

    // Red-black balancing. A missing child counts as a black leaf. The left and right
    // cases of each repair mirror each other, so one body serves both: "side" names the
    // side on which the node being repaired hangs.

    private static boolean isRed(Entry<?, ?> e) {
        return e != null && e.red;
    }

    private static <K, V> Entry<K, V> child(Entry<K, V> e, boolean left) {
        return left ? e.left : e.right;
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

    /**
     * Lifts one child of p into p's place and hangs p under it: with toLeft the right child
     * rises and p becomes its left child; otherwise the mirror image.
     */
    private void rotate(Entry<K, V> p, boolean toLeft) {
        Entry<K, V> up = child(p, !toLeft);
        Entry<K, V> inner = child(up, toLeft);
        if (toLeft) {
            p.right = inner;
        } else {
            p.left = inner;
        }
        if (inner != null) {
            inner.parent = p;
        }
        up.parent = p.parent;
        replaceChild(p.parent, p, up);
        if (toLeft) {
            up.left = p;
        } else {
            up.right = p;
        }
        p.parent = up;
    }

    /**
     * A new red node may sit under a red parent. A red uncle lets the colours move up two
     * levels; a black one ends the repair with one or two rotations at the grandparent.
     * A red parent is never the root, so the grandparent exists.
     */
    private void repairAfterInsert(Entry<K, V> x) {
        x.red = true;
        while (x != root && x.parent.red) {
            Entry<K, V> parent = x.parent;
            Entry<K, V> grand = parent.parent;
            boolean side = parent == grand.left;
            Entry<K, V> uncle = child(grand, !side);
            if (isRed(uncle)) {
                parent.red = false;
                uncle.red = false;
                grand.red = true;
                x = grand;
                continue;
            }
            if (x == child(parent, !side)) {
                // The inner grandchild is turned outwards first.
                x = parent;
                rotate(x, side);
                parent = x.parent;
            }
            parent.red = false;
            grand.red = true;
            rotate(grand, !side);
        }
        root.red = false;
    }

    /**
     * Removes p. A node with two children first trades places (and colours) with its
     * successor, the leftmost node of its right subtree, so that it has at most one child
     * when it is unlinked; no other node changes its key or value.
     */
    final void unlink(Entry<K, V> p) {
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
            if (!p.red) {
                repairAfterRemoval(replacement);
            }
        } else if (p.parent == null) {
            root = null;
        } else {
            // A leaf: rebalance while it still hangs in the tree, then cut it off.
            if (!p.red) {
                repairAfterRemoval(p);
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
        boolean c = p.red;
        p.red = s.red;
        s.red = c;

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

    /**
     * x carries an extra black. A red sibling is rotated over first so that the sibling is
     * black; then two black nephews push the extra black up to the parent, and otherwise a
     * red far nephew (made so by one rotation if only the near one is red) absorbs it.
     */
    private void repairAfterRemoval(Entry<K, V> x) {
        while (x != root && !isRed(x)) {
            Entry<K, V> parent = x.parent;
            boolean side = x == parent.left;
            Entry<K, V> sibling = child(parent, !side);
            if (isRed(sibling)) {
                sibling.red = false;
                parent.red = true;
                rotate(parent, side);
                sibling = child(parent, !side);
            }
            Entry<K, V> near = child(sibling, side);
            Entry<K, V> far = child(sibling, !side);
            if (!isRed(near) && !isRed(far)) {
                sibling.red = true;
                x = parent;
                continue;
            }
            if (!isRed(far)) {
                near.red = false;
                sibling.red = true;
                rotate(sibling, !side);
                sibling = child(parent, !side);
                far = child(sibling, !side);
            }
            sibling.red = parent.red;
            parent.red = false;
            if (far != null) {
                far.red = false;
            }
            rotate(parent, side);
            x = root;
        }
        x.red = false;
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
            unlink(lastReturned);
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
                    unlink(e);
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
        Entry<K, V> e = entryFor(entry.getKey());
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
