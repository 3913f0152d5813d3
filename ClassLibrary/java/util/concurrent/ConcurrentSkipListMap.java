package java.util.concurrent;

import java.util.Comparator;
import java.util.Map;
import java.util.SortedMap;
import java.util.TreeMap;

/**
 * A sorted map for many threads, by the keys' natural order or a comparator. Every
 * operation is atomic; views share the map's lock, and iterators walk a snapshot, so they
 * never throw ConcurrentModificationException. Neither keys nor values may be null.
 */
public class ConcurrentSkipListMap<K, V> extends LockedNavigableMap<K, V>
        implements ConcurrentNavigableMap<K, V>, Cloneable, java.io.Serializable {
    private static final long serialVersionUID = -8627078645895051609L;

    public ConcurrentSkipListMap() {
        super(new TreeMap<K, V>(), new Object());
    }

    public ConcurrentSkipListMap(Comparator<? super K> comparator) {
        super(new TreeMap<K, V>(comparator), new Object());
    }

    public ConcurrentSkipListMap(Map<? extends K, ? extends V> m) {
        this();
        putAll(m);
    }

    public ConcurrentSkipListMap(SortedMap<K, ? extends V> m) {
        this(m.comparator());
        putAll(m);
    }

    public ConcurrentSkipListMap<K, V> clone() {
        ConcurrentSkipListMap<K, V> copy = new ConcurrentSkipListMap<K, V>(m.comparator());
        synchronized (lock) {
            copy.m.putAll(m);
        }
        return copy;
    }
}
