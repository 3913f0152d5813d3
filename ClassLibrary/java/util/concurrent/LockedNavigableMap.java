package java.util.concurrent;

import java.util.AbstractCollection;
import java.util.AbstractMap;
import java.util.AbstractSet;
import java.util.Collection;
import java.util.Comparator;
import java.util.Iterator;
import java.util.Map;
import java.util.NavigableMap;
import java.util.NavigableSet;
import java.util.NoSuchElementException;
import java.util.Set;

/**
 * A sorted map, or a range or reversal of one, whose every operation runs under one lock
 * shared by the map and all its views. Entries handed out are snapshots (no setValue);
 * iterators walk a snapshot taken when they are made and remove through the map, so they
 * never throw ConcurrentModificationException. Null keys and values are refused.
 */
class LockedNavigableMap<K, V> extends AbstractMap<K, V> implements ConcurrentNavigableMap<K, V> {
    final NavigableMap<K, V> m;
    final Object lock;

    LockedNavigableMap(NavigableMap<K, V> m, Object lock) {
        this.m = m;
        this.lock = lock;
    }

    static void checkNull(Object o) {
        if (o == null) {
            throw new NullPointerException();
        }
    }

    static <K, V> Map.Entry<K, V> snapshot(Map.Entry<K, V> e) {
        return e == null ? null : new AbstractMap.SimpleImmutableEntry<K, V>(e.getKey(), e.getValue());
    }

    public int size() {
        synchronized (lock) {
            return m.size();
        }
    }

    public boolean isEmpty() {
        synchronized (lock) {
            return m.isEmpty();
        }
    }

    public boolean containsKey(Object key) {
        checkNull(key);
        synchronized (lock) {
            return m.containsKey(key);
        }
    }

    public boolean containsValue(Object value) {
        checkNull(value);
        synchronized (lock) {
            return m.containsValue(value);
        }
    }

    public V get(Object key) {
        checkNull(key);
        synchronized (lock) {
            return m.get(key);
        }
    }

    public V put(K key, V value) {
        checkNull(key);
        checkNull(value);
        synchronized (lock) {
            return m.put(key, value);
        }
    }

    public V remove(Object key) {
        checkNull(key);
        synchronized (lock) {
            return m.remove(key);
        }
    }

    public void clear() {
        synchronized (lock) {
            m.clear();
        }
    }

    public V putIfAbsent(K key, V value) {
        checkNull(key);
        checkNull(value);
        synchronized (lock) {
            V old = m.get(key);
            if (old == null) {
                m.put(key, value);
            }
            return old;
        }
    }

    public boolean remove(Object key, Object value) {
        checkNull(key);
        if (value == null) {
            return false;
        }
        synchronized (lock) {
            V old = m.get(key);
            if (old != null && old.equals(value)) {
                m.remove(key);
                return true;
            }
            return false;
        }
    }

    public boolean replace(K key, V oldValue, V newValue) {
        checkNull(key);
        checkNull(oldValue);
        checkNull(newValue);
        synchronized (lock) {
            V old = m.get(key);
            if (old != null && old.equals(oldValue)) {
                m.put(key, newValue);
                return true;
            }
            return false;
        }
    }

    public V replace(K key, V value) {
        checkNull(key);
        checkNull(value);
        synchronized (lock) {
            V old = m.get(key);
            if (old != null) {
                m.put(key, value);
            }
            return old;
        }
    }

    public Comparator<? super K> comparator() {
        return m.comparator();
    }

    public K firstKey() {
        synchronized (lock) {
            return m.firstKey();
        }
    }

    public K lastKey() {
        synchronized (lock) {
            return m.lastKey();
        }
    }

    public Map.Entry<K, V> lowerEntry(K key) {
        checkNull(key);
        synchronized (lock) {
            return snapshot(m.lowerEntry(key));
        }
    }

    public K lowerKey(K key) {
        checkNull(key);
        synchronized (lock) {
            return m.lowerKey(key);
        }
    }

    public Map.Entry<K, V> floorEntry(K key) {
        checkNull(key);
        synchronized (lock) {
            return snapshot(m.floorEntry(key));
        }
    }

    public K floorKey(K key) {
        checkNull(key);
        synchronized (lock) {
            return m.floorKey(key);
        }
    }

    public Map.Entry<K, V> ceilingEntry(K key) {
        checkNull(key);
        synchronized (lock) {
            return snapshot(m.ceilingEntry(key));
        }
    }

    public K ceilingKey(K key) {
        checkNull(key);
        synchronized (lock) {
            return m.ceilingKey(key);
        }
    }

    public Map.Entry<K, V> higherEntry(K key) {
        checkNull(key);
        synchronized (lock) {
            return snapshot(m.higherEntry(key));
        }
    }

    public K higherKey(K key) {
        checkNull(key);
        synchronized (lock) {
            return m.higherKey(key);
        }
    }

    public Map.Entry<K, V> firstEntry() {
        synchronized (lock) {
            return snapshot(m.firstEntry());
        }
    }

    public Map.Entry<K, V> lastEntry() {
        synchronized (lock) {
            return snapshot(m.lastEntry());
        }
    }

    public Map.Entry<K, V> pollFirstEntry() {
        synchronized (lock) {
            return snapshot(m.pollFirstEntry());
        }
    }

    public Map.Entry<K, V> pollLastEntry() {
        synchronized (lock) {
            return snapshot(m.pollLastEntry());
        }
    }

    LockedNavigableMap<K, V> view(NavigableMap<K, V> range) {
        return new LockedNavigableMap<K, V>(range, lock);
    }

    public ConcurrentNavigableMap<K, V> descendingMap() {
        synchronized (lock) {
            return view(m.descendingMap());
        }
    }

    public ConcurrentNavigableMap<K, V> subMap(K fromKey, boolean fromInclusive, K toKey, boolean toInclusive) {
        checkNull(fromKey);
        checkNull(toKey);
        synchronized (lock) {
            return view(m.subMap(fromKey, fromInclusive, toKey, toInclusive));
        }
    }

    public ConcurrentNavigableMap<K, V> headMap(K toKey, boolean inclusive) {
        checkNull(toKey);
        synchronized (lock) {
            return view(m.headMap(toKey, inclusive));
        }
    }

    public ConcurrentNavigableMap<K, V> tailMap(K fromKey, boolean inclusive) {
        checkNull(fromKey);
        synchronized (lock) {
            return view(m.tailMap(fromKey, inclusive));
        }
    }

    public ConcurrentNavigableMap<K, V> subMap(K fromKey, K toKey) {
        return subMap(fromKey, true, toKey, false);
    }

    public ConcurrentNavigableMap<K, V> headMap(K toKey) {
        return headMap(toKey, false);
    }

    public ConcurrentNavigableMap<K, V> tailMap(K fromKey) {
        return tailMap(fromKey, true);
    }

    public NavigableSet<K> navigableKeySet() {
        return new KeySet<K>(this);
    }

    public NavigableSet<K> keySet() {
        return new KeySet<K>(this);
    }

    public NavigableSet<K> descendingKeySet() {
        return new KeySet<K>((LockedNavigableMap<K, V>) descendingMap());
    }

    /** The entries in order as they are now. */
    Object[] entries() {
        synchronized (lock) {
            Object[] a = new Object[m.size()];
            int i = 0;
            for (Map.Entry<K, V> e : m.entrySet()) {
                a[i++] = snapshot(e);
            }
            return a;
        }
    }

    /** Kind 0 gives entries, 1 keys, 2 values. */
    final class SnapshotIterator<T> implements Iterator<T> {
        private final Object[] entries = entries();
        private final int kind;
        private int next;
        private K last;

        SnapshotIterator(int kind) {
            this.kind = kind;
        }

        public boolean hasNext() {
            return next < entries.length;
        }

        @SuppressWarnings("unchecked")
        public T next() {
            if (next >= entries.length) {
                throw new NoSuchElementException();
            }
            Map.Entry<K, V> e = (Map.Entry<K, V>) entries[next++];
            last = e.getKey();
            return (T) (kind == 0 ? e : kind == 1 ? e.getKey() : e.getValue());
        }

        public void remove() {
            if (last == null) {
                throw new IllegalStateException();
            }
            LockedNavigableMap.this.remove(last);
            last = null;
        }
    }

    public Set<Map.Entry<K, V>> entrySet() {
        return new AbstractSet<Map.Entry<K, V>>() {
            public Iterator<Map.Entry<K, V>> iterator() {
                return new SnapshotIterator<Map.Entry<K, V>>(0);
            }

            public int size() {
                return LockedNavigableMap.this.size();
            }

            public boolean contains(Object o) {
                if (!(o instanceof Map.Entry<?, ?>)) {
                    return false;
                }
                Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
                Object key = e.getKey();
                if (key == null) {
                    return false;
                }
                synchronized (lock) {
                    V v;
                    try {
                        v = m.get(key);
                    } catch (ClassCastException cce) {
                        return false;
                    } catch (IllegalArgumentException outOfRange) {
                        return false;
                    }
                    return v != null && v.equals(e.getValue());
                }
            }

            public boolean remove(Object o) {
                if (!(o instanceof Map.Entry<?, ?>)) {
                    return false;
                }
                Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
                return e.getKey() != null && LockedNavigableMap.this.remove(e.getKey(), e.getValue());
            }

            public void clear() {
                LockedNavigableMap.this.clear();
            }
        };
    }

    public Collection<V> values() {
        return new AbstractCollection<V>() {
            public Iterator<V> iterator() {
                return new SnapshotIterator<V>(2);
            }

            public int size() {
                return LockedNavigableMap.this.size();
            }

            public boolean contains(Object o) {
                return o != null && containsValue(o);
            }

            public void clear() {
                LockedNavigableMap.this.clear();
            }
        };
    }

    /** The keys of a locked map as a navigable set; changes go to the map. */
    static final class KeySet<E> extends AbstractSet<E> implements NavigableSet<E> {
        private final LockedNavigableMap<E, ?> map;

        KeySet(LockedNavigableMap<E, ?> map) {
            this.map = map;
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

        public boolean remove(Object o) {
            return map.remove(o) != null;
        }

        public void clear() {
            map.clear();
        }

        public Iterator<E> iterator() {
            return map.new SnapshotIterator<E>(1);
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

        public NavigableSet<E> descendingSet() {
            return map.descendingKeySet();
        }

        public Iterator<E> descendingIterator() {
            return descendingSet().iterator();
        }

        public NavigableSet<E> subSet(E fromElement, boolean fromInclusive, E toElement, boolean toInclusive) {
            return map.subMap(fromElement, fromInclusive, toElement, toInclusive).navigableKeySet();
        }

        public NavigableSet<E> headSet(E toElement, boolean inclusive) {
            return map.headMap(toElement, inclusive).navigableKeySet();
        }

        public NavigableSet<E> tailSet(E fromElement, boolean inclusive) {
            return map.tailMap(fromElement, inclusive).navigableKeySet();
        }

        public NavigableSet<E> subSet(E fromElement, E toElement) {
            return subSet(fromElement, true, toElement, false);
        }

        public NavigableSet<E> headSet(E toElement) {
            return headSet(toElement, false);
        }

        public NavigableSet<E> tailSet(E fromElement) {
            return tailSet(fromElement, true);
        }
    }
}
