package java.util;

/**
 * A live view of a TreeMap: the keys between two bounds (each included or not, or no bound
 * on a side), in ascending or descending order. Bounds are kept in the map's own order
 * (lo below hi) whatever the view's direction; the "abs" searches work in that order and
 * the public methods pick the ones their direction asks for.
 */
final class TreeSubMap<K, V> extends AbstractMap<K, V> implements NavigableMap<K, V>, java.io.Serializable {
    private final TreeMap<K, V> m;
    private final boolean fromStart;
    private final K lo;
    private final boolean loInclusive;
    private final boolean toEnd;
    private final K hi;
    private final boolean hiInclusive;
    private final boolean descending;
    private transient Set<Map.Entry<K, V>> entrySet;
    private transient NavigableSet<K> navigableKeySet;
    private transient NavigableMap<K, V> descendingMap;

    TreeSubMap(TreeMap<K, V> m, boolean fromStart, K lo, boolean loInclusive, boolean toEnd, K hi,
            boolean hiInclusive, boolean descending) {
        if (!fromStart && !toEnd) {
            if (m.compare(lo, hi) > 0) {
                throw new IllegalArgumentException("fromKey > toKey");
            }
        } else {
            // A bound the order cannot take fails now rather than at first use.
            if (!fromStart) {
                m.compare(lo, lo);
            }
            if (!toEnd) {
                m.compare(hi, hi);
            }
        }
        this.m = m;
        this.fromStart = fromStart;
        this.lo = lo;
        this.loInclusive = loInclusive;
        this.toEnd = toEnd;
        this.hi = hi;
        this.hiInclusive = hiInclusive;
        this.descending = descending;
    }

    private boolean tooLow(Object key) {
        if (!fromStart) {
            int c = m.compare(key, lo);
            return c < 0 || (c == 0 && !loInclusive);
        }
        return false;
    }

    private boolean tooHigh(Object key) {
        if (!toEnd) {
            int c = m.compare(key, hi);
            return c > 0 || (c == 0 && !hiInclusive);
        }
        return false;
    }

    private boolean inRange(Object key) {
        return !tooLow(key) && !tooHigh(key);
    }

    /**
     * Whether key may bound a view of this view: an included bound must lie in the range,
     * an excluded one may also sit on an excluded bound of this view.
     */
    private boolean inRange(Object key, boolean inclusive) {
        if (inclusive) {
            return inRange(key);
        }
        return (fromStart || m.compare(key, lo) >= 0) && (toEnd || m.compare(hi, key) >= 0);
    }

    // Searches in the map's order, confined to the range.

    private TreeMap.Entry<K, V> absLowest() {
        TreeMap.Entry<K, V> e = fromStart ? m.firstNode() : m.findAbove(lo, loInclusive);
        return e == null || tooHigh(e.key) ? null : e;
    }

    private TreeMap.Entry<K, V> absHighest() {
        TreeMap.Entry<K, V> e = toEnd ? m.lastNode() : m.findBelow(hi, hiInclusive);
        return e == null || tooLow(e.key) ? null : e;
    }

    private TreeMap.Entry<K, V> absAbove(Object key, boolean inclusive) {
        if (tooLow(key)) {
            return absLowest();
        }
        TreeMap.Entry<K, V> e = m.findAbove(key, inclusive);
        return e == null || tooHigh(e.key) ? null : e;
    }

    private TreeMap.Entry<K, V> absBelow(Object key, boolean inclusive) {
        if (tooHigh(key)) {
            return absHighest();
        }
        TreeMap.Entry<K, V> e = m.findBelow(key, inclusive);
        return e == null || tooLow(e.key) ? null : e;
    }

    /** The first entry above the range, where an ascending walk stops (null: none). */
    private TreeMap.Entry<K, V> absHighFence() {
        return toEnd ? null : m.findAbove(hi, !hiInclusive);
    }

    /** The first entry below the range, where a descending walk stops (null: none). */
    private TreeMap.Entry<K, V> absLowFence() {
        return fromStart ? null : m.findBelow(lo, !loInclusive);
    }

    private TreeMap.Entry<K, V> first() {
        return descending ? absHighest() : absLowest();
    }

    private TreeMap.Entry<K, V> last() {
        return descending ? absLowest() : absHighest();
    }

    <T> Iterator<T> walker(int kind) {
        if (descending) {
            return m.new Walker<T>(absHighest(), absLowFence(), true, kind);
        }
        return m.new Walker<T>(absLowest(), absHighFence(), false, kind);
    }

    // The map.

    @SuppressWarnings("unchecked")
    public Comparator<? super K> comparator() {
        Comparator<? super K> c = m.comparator();
        if (!descending) {
            return c;
        }
        Comparator<K> reversed = Collections.reverseOrder((Comparator<K>) c);
        return reversed;
    }

    public int size() {
        if (fromStart && toEnd) {
            return m.size();
        }
        int n = 0;
        for (Iterator<Map.Entry<K, V>> it = walker(TreeMap.ENTRIES); it.hasNext(); it.next()) {
            n++;
        }
        return n;
    }

    public boolean isEmpty() {
        return fromStart && toEnd ? m.isEmpty() : absLowest() == null;
    }

    public boolean containsKey(Object key) {
        return inRange(key) && m.containsKey(key);
    }

    public V get(Object key) {
        return inRange(key) ? m.get(key) : null;
    }

    public V put(K key, V value) {
        if (!inRange(key)) {
            throw new IllegalArgumentException("key out of range");
        }
        return m.put(key, value);
    }

    public V remove(Object key) {
        return inRange(key) ? m.remove(key) : null;
    }

    public K firstKey() {
        return TreeMap.keyOrThrow(first());
    }

    public K lastKey() {
        return TreeMap.keyOrThrow(last());
    }

    public Map.Entry<K, V> firstEntry() {
        return TreeMap.snapshot(first());
    }

    public Map.Entry<K, V> lastEntry() {
        return TreeMap.snapshot(last());
    }

    public Map.Entry<K, V> pollFirstEntry() {
        return m.removeAndSnapshot(first());
    }

    public Map.Entry<K, V> pollLastEntry() {
        return m.removeAndSnapshot(last());
    }

    public Map.Entry<K, V> lowerEntry(K key) {
        return TreeMap.snapshot(lower(key));
    }

    public K lowerKey(K key) {
        return TreeMap.keyOrNull(lower(key));
    }

    public Map.Entry<K, V> floorEntry(K key) {
        return TreeMap.snapshot(floor(key));
    }

    public K floorKey(K key) {
        return TreeMap.keyOrNull(floor(key));
    }

    public Map.Entry<K, V> ceilingEntry(K key) {
        return TreeMap.snapshot(ceiling(key));
    }

    public K ceilingKey(K key) {
        return TreeMap.keyOrNull(ceiling(key));
    }

    public Map.Entry<K, V> higherEntry(K key) {
        return TreeMap.snapshot(higher(key));
    }

    public K higherKey(K key) {
        return TreeMap.keyOrNull(higher(key));
    }

    private TreeMap.Entry<K, V> lower(Object key) {
        return descending ? absAbove(key, false) : absBelow(key, false);
    }

    private TreeMap.Entry<K, V> floor(Object key) {
        return descending ? absAbove(key, true) : absBelow(key, true);
    }

    private TreeMap.Entry<K, V> ceiling(Object key) {
        return descending ? absBelow(key, true) : absAbove(key, true);
    }

    private TreeMap.Entry<K, V> higher(Object key) {
        return descending ? absBelow(key, false) : absAbove(key, false);
    }

    // Views.

    public Set<Map.Entry<K, V>> entrySet() {
        Set<Map.Entry<K, V>> s = entrySet;
        if (s == null) {
            entrySet = s = new AbstractSet<Map.Entry<K, V>>() {
                public Iterator<Map.Entry<K, V>> iterator() {
                    return walker(TreeMap.ENTRIES);
                }

                public int size() {
                    return TreeSubMap.this.size();
                }

                public boolean isEmpty() {
                    return TreeSubMap.this.isEmpty();
                }

                public boolean contains(Object o) {
                    return inRangeEntry(o) != null;
                }

                public boolean remove(Object o) {
                    TreeMap.Entry<K, V> e = inRangeEntry(o);
                    if (e == null) {
                        return false;
                    }
                    m.deleteEntry(e);
                    return true;
                }
            };
        }
        return s;
    }

    private TreeMap.Entry<K, V> inRangeEntry(Object o) {
        if (!(o instanceof Map.Entry) || !inRange(((Map.Entry<?, ?>) o).getKey())) {
            return null;
        }
        return m.matchingEntry(o);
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
        NavigableMap<K, V> d = descendingMap;
        if (d == null) {
            descendingMap = d = new TreeSubMap<K, V>(m, fromStart, lo, loInclusive, toEnd, hi, hiInclusive, !descending);
        }
        return d;
    }

    public NavigableMap<K, V> subMap(K fromKey, boolean fromInclusive, K toKey, boolean toInclusive) {
        if (!inRange(fromKey, fromInclusive)) {
            throw new IllegalArgumentException("fromKey out of range");
        }
        if (!inRange(toKey, toInclusive)) {
            throw new IllegalArgumentException("toKey out of range");
        }
        if (descending) {
            return new TreeSubMap<K, V>(m, false, toKey, toInclusive, false, fromKey, fromInclusive, true);
        }
        return new TreeSubMap<K, V>(m, false, fromKey, fromInclusive, false, toKey, toInclusive, false);
    }

    public NavigableMap<K, V> headMap(K toKey, boolean inclusive) {
        if (!inRange(toKey, inclusive)) {
            throw new IllegalArgumentException("toKey out of range");
        }
        if (descending) {
            return new TreeSubMap<K, V>(m, false, toKey, inclusive, toEnd, hi, hiInclusive, true);
        }
        return new TreeSubMap<K, V>(m, fromStart, lo, loInclusive, false, toKey, inclusive, false);
    }

    public NavigableMap<K, V> tailMap(K fromKey, boolean inclusive) {
        if (!inRange(fromKey, inclusive)) {
            throw new IllegalArgumentException("fromKey out of range");
        }
        if (descending) {
            return new TreeSubMap<K, V>(m, fromStart, lo, loInclusive, false, fromKey, inclusive, true);
        }
        return new TreeSubMap<K, V>(m, false, fromKey, inclusive, toEnd, hi, hiInclusive, false);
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
