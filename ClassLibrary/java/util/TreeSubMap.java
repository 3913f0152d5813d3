package java.util;

/**
 * A live view of a TreeMap: the keys between two bounds (each included or not, or no bound
 * on a side), in ascending or descending order. Bounds are kept in the map's own order
 * (low below high) whatever the view's direction; the "InRange" searches work in that order and
 * the public methods pick the ones their direction asks for.
 */
final class TreeSubMap<K, V> extends AbstractMap<K, V> implements NavigableMap<K, V>, java.io.Serializable {
    private final TreeMap<K, V> base;
    private final boolean openBelow;
    private final K low;
    private final boolean lowIncluded;
    private final boolean openAbove;
    private final K high;
    private final boolean highIncluded;
    private final boolean descending;
    private transient Set<Map.Entry<K, V>> entrySet;
    private transient NavigableSet<K> navigableKeySet;
    private transient NavigableMap<K, V> descendingMap;

    TreeSubMap(TreeMap<K, V> base, boolean openBelow, K low, boolean lowIncluded, boolean openAbove, K high,
            boolean highIncluded, boolean descending) {
        if (!openBelow && !openAbove) {
            if (base.compare(low, high) > 0) {
                throw new IllegalArgumentException("fromKey > toKey");
            }
        } else {
            // A bound the order cannot take fails now rather than at first use.
            if (!openBelow) {
                base.compare(low, low);
            }
            if (!openAbove) {
                base.compare(high, high);
            }
        }
        this.base = base;
        this.openBelow = openBelow;
        this.low = low;
        this.lowIncluded = lowIncluded;
        this.openAbove = openAbove;
        this.high = high;
        this.highIncluded = highIncluded;
        this.descending = descending;
    }

    private boolean belowRange(Object key) {
        if (!openBelow) {
            int c = base.compare(key, low);
            return c < 0 || (c == 0 && !lowIncluded);
        }
        return false;
    }

    private boolean aboveRange(Object key) {
        if (!openAbove) {
            int c = base.compare(key, high);
            return c > 0 || (c == 0 && !highIncluded);
        }
        return false;
    }

    private boolean withinRange(Object key) {
        return !belowRange(key) && !aboveRange(key);
    }

    /**
     * Whether key may bound a view of this view: an included bound must lie in the range,
     * an excluded one may also sit on an excluded bound of this view.
     */
    private boolean withinRange(Object key, boolean inclusive) {
        if (inclusive) {
            return withinRange(key);
        }
        return (openBelow || base.compare(key, low) >= 0) && (openAbove || base.compare(high, key) >= 0);
    }

    // Searches in the map's order, confined to the range.

    private TreeMap.Entry<K, V> lowestInRange() {
        TreeMap.Entry<K, V> e = openBelow ? base.firstNode() : base.findAbove(low, lowIncluded);
        return e == null || aboveRange(e.key) ? null : e;
    }

    private TreeMap.Entry<K, V> highestInRange() {
        TreeMap.Entry<K, V> e = openAbove ? base.lastNode() : base.findBelow(high, highIncluded);
        return e == null || belowRange(e.key) ? null : e;
    }

    private TreeMap.Entry<K, V> ceilingInRange(Object key, boolean inclusive) {
        if (belowRange(key)) {
            return lowestInRange();
        }
        TreeMap.Entry<K, V> e = base.findAbove(key, inclusive);
        return e == null || aboveRange(e.key) ? null : e;
    }

    private TreeMap.Entry<K, V> floorInRange(Object key, boolean inclusive) {
        if (aboveRange(key)) {
            return highestInRange();
        }
        TreeMap.Entry<K, V> e = base.findBelow(key, inclusive);
        return e == null || belowRange(e.key) ? null : e;
    }

    /** The first entry above the range, where an ascending walk stops (null: none). */
    private TreeMap.Entry<K, V> stopAscending() {
        return openAbove ? null : base.findAbove(high, !highIncluded);
    }

    /** The first entry below the range, where a descending walk stops (null: none). */
    private TreeMap.Entry<K, V> stopDescending() {
        return openBelow ? null : base.findBelow(low, !lowIncluded);
    }

    private TreeMap.Entry<K, V> first() {
        return descending ? highestInRange() : lowestInRange();
    }

    private TreeMap.Entry<K, V> last() {
        return descending ? lowestInRange() : highestInRange();
    }

    <T> Iterator<T> walker(int kind) {
        if (descending) {
            return base.new Walker<T>(highestInRange(), stopDescending(), true, kind);
        }
        return base.new Walker<T>(lowestInRange(), stopAscending(), false, kind);
    }

    // The map.

    @SuppressWarnings("unchecked")
    public Comparator<? super K> comparator() {
        Comparator<? super K> c = base.comparator();
        if (!descending) {
            return c;
        }
        Comparator<K> reversed = Collections.reverseOrder((Comparator<K>) c);
        return reversed;
    }

    public int size() {
        if (openBelow && openAbove) {
            return base.size();
        }
        int n = 0;
        for (Iterator<Map.Entry<K, V>> it = walker(TreeMap.ENTRIES); it.hasNext(); it.next()) {
            n++;
        }
        return n;
    }

    public boolean isEmpty() {
        return openBelow && openAbove ? base.isEmpty() : lowestInRange() == null;
    }

    public boolean containsKey(Object key) {
        return withinRange(key) && base.containsKey(key);
    }

    public V get(Object key) {
        return withinRange(key) ? base.get(key) : null;
    }

    public V put(K key, V value) {
        if (!withinRange(key)) {
            throw new IllegalArgumentException("key out of range");
        }
        return base.put(key, value);
    }

    public V remove(Object key) {
        return withinRange(key) ? base.remove(key) : null;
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
        return base.removeAndSnapshot(first());
    }

    public Map.Entry<K, V> pollLastEntry() {
        return base.removeAndSnapshot(last());
    }

    public Map.Entry<K, V> lowerEntry(K key) {
        return TreeMap.snapshot(lower(key));
    }

    public K lowerKey(K key) {
        return TreeMap.keyOf(lower(key));
    }

    public Map.Entry<K, V> floorEntry(K key) {
        return TreeMap.snapshot(floor(key));
    }

    public K floorKey(K key) {
        return TreeMap.keyOf(floor(key));
    }

    public Map.Entry<K, V> ceilingEntry(K key) {
        return TreeMap.snapshot(ceiling(key));
    }

    public K ceilingKey(K key) {
        return TreeMap.keyOf(ceiling(key));
    }

    public Map.Entry<K, V> higherEntry(K key) {
        return TreeMap.snapshot(higher(key));
    }

    public K higherKey(K key) {
        return TreeMap.keyOf(higher(key));
    }

    private TreeMap.Entry<K, V> lower(Object key) {
        return descending ? ceilingInRange(key, false) : floorInRange(key, false);
    }

    private TreeMap.Entry<K, V> floor(Object key) {
        return descending ? ceilingInRange(key, true) : floorInRange(key, true);
    }

    private TreeMap.Entry<K, V> ceiling(Object key) {
        return descending ? floorInRange(key, true) : ceilingInRange(key, true);
    }

    private TreeMap.Entry<K, V> higher(Object key) {
        return descending ? floorInRange(key, false) : ceilingInRange(key, false);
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
                    return entryWithinRange(o) != null;
                }

                public boolean remove(Object o) {
                    TreeMap.Entry<K, V> e = entryWithinRange(o);
                    if (e == null) {
                        return false;
                    }
                    base.unlink(e);
                    return true;
                }
            };
        }
        return s;
    }

    private TreeMap.Entry<K, V> entryWithinRange(Object o) {
        if (!(o instanceof Map.Entry) || !withinRange(((Map.Entry<?, ?>) o).getKey())) {
            return null;
        }
        return base.matchingEntry(o);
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
            descendingMap = d = new TreeSubMap<K, V>(base, openBelow, low, lowIncluded, openAbove, high, highIncluded, !descending);
        }
        return d;
    }

    public NavigableMap<K, V> subMap(K fromKey, boolean fromInclusive, K toKey, boolean toInclusive) {
        if (!withinRange(fromKey, fromInclusive)) {
            throw new IllegalArgumentException("fromKey out of range");
        }
        if (!withinRange(toKey, toInclusive)) {
            throw new IllegalArgumentException("toKey out of range");
        }
        if (descending) {
            return new TreeSubMap<K, V>(base, false, toKey, toInclusive, false, fromKey, fromInclusive, true);
        }
        return new TreeSubMap<K, V>(base, false, fromKey, fromInclusive, false, toKey, toInclusive, false);
    }

    public NavigableMap<K, V> headMap(K toKey, boolean inclusive) {
        if (!withinRange(toKey, inclusive)) {
            throw new IllegalArgumentException("toKey out of range");
        }
        if (descending) {
            return new TreeSubMap<K, V>(base, false, toKey, inclusive, openAbove, high, highIncluded, true);
        }
        return new TreeSubMap<K, V>(base, openBelow, low, lowIncluded, false, toKey, inclusive, false);
    }

    public NavigableMap<K, V> tailMap(K fromKey, boolean inclusive) {
        if (!withinRange(fromKey, inclusive)) {
            throw new IllegalArgumentException("fromKey out of range");
        }
        if (descending) {
            return new TreeSubMap<K, V>(base, openBelow, low, lowIncluded, false, fromKey, inclusive, true);
        }
        return new TreeSubMap<K, V>(base, false, fromKey, inclusive, openAbove, high, highIncluded, false);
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
