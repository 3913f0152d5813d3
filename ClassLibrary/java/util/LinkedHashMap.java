package java.util;

/**
 * A HashMap that also keeps its entries on a doubly linked list, in insertion order or, when
 * made with accessOrder, from least to most recently used.
 */
public class LinkedHashMap<K, V> extends HashMap<K, V> implements Map<K, V> {
    private static final class LinkedNode<K, V> extends HashMap.Node<K, V> {
        LinkedNode<K, V> older;
        LinkedNode<K, V> newer;

        LinkedNode(int hash, K key, V value, HashMap.Node<K, V> next) {
            super(hash, key, value, next);
        }
    }

    private transient LinkedNode<K, V> first;
    private transient LinkedNode<K, V> last;
    private final boolean accessOrder;

    public LinkedHashMap(int initialCapacity, float loadFactor) {
        super(initialCapacity, loadFactor);
        accessOrder = false;
    }

    public LinkedHashMap(int initialCapacity) {
        super(initialCapacity);
        accessOrder = false;
    }

    public LinkedHashMap() {
        accessOrder = false;
    }

    public LinkedHashMap(Map<? extends K, ? extends V> m) {
        super(m);
        accessOrder = false;
    }

    public LinkedHashMap(int initialCapacity, float loadFactor, boolean accessOrder) {
        super(initialCapacity, loadFactor);
        this.accessOrder = accessOrder;
    }

    void prepareOrder() {
        first = last = null;
    }

    public boolean containsValue(Object value) {
        for (LinkedNode<K, V> e = first; e != null; e = e.newer) {
            if (Arrays.same(value, e.value)) {
                return true;
            }
        }
        return false;
    }

    public void clear() {
        super.clear();
    }

    /** Called after each put of a new key; returning true removes the eldest entry. */
    protected boolean removeEldestEntry(Map.Entry<K, V> eldest) {
        return false;
    }

    HashMap.Node<K, V> createNode(int hash, K key, V value, HashMap.Node<K, V> next) {
        LinkedNode<K, V> e = new LinkedNode<K, V>(hash, key, value, next);
        appendToOrder(e);
        return e;
    }

    private void appendToOrder(LinkedNode<K, V> e) {
        e.older = last;
        e.newer = null;
        if (last == null) {
            first = e;
        } else {
            last.newer = e;
        }
        last = e;
    }

    private void unlink(LinkedNode<K, V> e) {
        if (e.older == null) {
            first = e.newer;
        } else {
            e.older.newer = e.newer;
        }
        if (e.newer == null) {
            last = e.older;
        } else {
            e.newer.older = e.older;
        }
        e.older = e.newer = null;
    }

    void afterAccess(HashMap.Node<K, V> node) {
        LinkedNode<K, V> e = (LinkedNode<K, V>) node;
        if (accessOrder && last != e) {
            modCount++;
            unlink(e);
            appendToOrder(e);
        }
    }

    void afterInsertion() {
        LinkedNode<K, V> oldest = first;
        if (oldest != null && removeEldestEntry(oldest)) {
            detachKey(oldest.key);
        }
    }

    void afterRemoval(HashMap.Node<K, V> node) {
        unlink((LinkedNode<K, V>) node);
    }

    void afterClear() {
        first = last = null;
    }

    HashMap.Node<K, V> firstNode() {
        return first;
    }

    HashMap.Node<K, V> successor(HashMap.Node<K, V> e) {
        return ((LinkedNode<K, V>) e).newer;
    }
}
