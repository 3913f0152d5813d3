package java.util;

/** A sorted set kept as the keys of a TreeMap. */
public class TreeSet<E> extends AbstractSet<E> implements SortedSet<E>, Cloneable, java.io.Serializable {
    private static final Object PRESENT = new Object();

    private transient TreeMap<E, Object> map;

    public TreeSet() {
        map = new TreeMap<E, Object>();
    }

    public TreeSet(Comparator<? super E> comparator) {
        map = new TreeMap<E, Object>(comparator);
    }

    public TreeSet(Collection<? extends E> c) {
        this();
        addAll(c);
    }

    public TreeSet(SortedSet<E> s) {
        this(s.comparator());
        addAll(s);
    }

    public Iterator<E> iterator() {
        return map.keySet().iterator();
    }

    public Iterator<E> descendingIterator() {
        return map.descendingKeyIterator();
    }

    public int size() {
        return map.size();
    }

    public boolean isEmpty() {
        return map.isEmpty();
    }

    public boolean contains(Object o) {
        return map.containsKey(o);
    }

    public boolean add(E e) {
        return map.put(e, PRESENT) == null;
    }

    public boolean remove(Object o) {
        return map.remove(o) == PRESENT;
    }

    public void clear() {
        map.clear();
    }

    public SortedSet<E> subSet(E fromElement, E toElement) {
        return new KeySet<E>(map.subMap(fromElement, toElement));
    }

    public SortedSet<E> headSet(E toElement) {
        return new KeySet<E>(map.headMap(toElement));
    }

    public SortedSet<E> tailSet(E fromElement) {
        return new KeySet<E>(map.tailMap(fromElement));
    }

    public Comparator<? super E> comparator() {
        return map.comparator();
    }

    public E first() {
        return map.firstKey();
    }

    public E last() {
        return map.lastKey();
    }

    public E lower(E e) {
        return map.lowerKey(e);
    }

    public E floor(E e) {
        return map.floorKey(e);
    }

    public E ceiling(E e) {
        return map.ceilingKey(e);
    }

    public E higher(E e) {
        return map.higherKey(e);
    }

    public E pollFirst() {
        Map.Entry<E, ?> e = map.pollFirstEntry();
        return e == null ? null : e.getKey();
    }

    public E pollLast() {
        Map.Entry<E, ?> e = map.pollLastEntry();
        return e == null ? null : e.getKey();
    }

    @SuppressWarnings("unchecked")
    public Object clone() {
        try {
            TreeSet<E> copy = (TreeSet<E>) super.clone();
            copy.map = (TreeMap<E, Object>) map.clone();
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    /** A range of the set, seen through the matching range of its map. */
    private static final class KeySet<E> extends AbstractSet<E> implements SortedSet<E> {
        private final SortedMap<E, Object> map;

        KeySet(SortedMap<E, Object> map) {
            this.map = map;
        }

        public Iterator<E> iterator() {
            return map.keySet().iterator();
        }

        public int size() {
            return map.size();
        }

        public boolean contains(Object o) {
            return map.containsKey(o);
        }

        public boolean add(E e) {
            return map.put(e, PRESENT) == null;
        }

        public boolean remove(Object o) {
            return map.remove(o) == PRESENT;
        }

        public Comparator<? super E> comparator() {
            return map.comparator();
        }

        public SortedSet<E> subSet(E fromElement, E toElement) {
            return new KeySet<E>(map.subMap(fromElement, toElement));
        }

        public SortedSet<E> headSet(E toElement) {
            return new KeySet<E>(map.headMap(toElement));
        }

        public SortedSet<E> tailSet(E fromElement) {
            return new KeySet<E>(map.tailMap(fromElement));
        }

        public E first() {
            return map.firstKey();
        }

        public E last() {
            return map.lastKey();
        }
    }
}
