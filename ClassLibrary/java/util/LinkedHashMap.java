package java.util;

/**
 * A HashMap that also keeps its entries on a doubly linked list, in insertion order or, when
 * made with accessOrder, from least to most recently used.
 */
public class LinkedHashMap<K, V> extends HashMap<K, V> implements Map<K, V> {
    private static final class LinkedNode<K, V> extends HashMap.Node<K, V> {
        LinkedNode<K, V> before;
        LinkedNode<K, V> after;

        LinkedNode(int hash, K key, V value, HashMap.Node<K, V> next) {
            super(hash, key, value, next);
        }
    }

    private transient LinkedNode<K, V> head;
    private transient LinkedNode<K, V> tail;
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

    void init() {
        head = tail = null;
    }

    public boolean containsValue(Object value) {
        for (LinkedNode<K, V> e = head; e != null; e = e.after) {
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
        linkLast(e);
        return e;
    }

    private void linkLast(LinkedNode<K, V> e) {
        e.before = tail;
        e.after = null;
        if (tail == null) {
            head = e;
        } else {
            tail.after = e;
        }
        tail = e;
    }

    private void unlink(LinkedNode<K, V> e) {
        if (e.before == null) {
            head = e.after;
        } else {
            e.before.after = e.after;
        }
        if (e.after == null) {
            tail = e.before;
        } else {
            e.after.before = e.before;
        }
        e.before = e.after = null;
    }

    void afterAccess(HashMap.Node<K, V> node) {
        LinkedNode<K, V> e = (LinkedNode<K, V>) node;
        if (accessOrder && tail != e) {
            modCount++;
            unlink(e);
            linkLast(e);
        }
    }

    void afterInsertion() {
        LinkedNode<K, V> eldest = head;
        if (eldest != null && removeEldestEntry(eldest)) {
            detachKey(eldest.key);
        }
    }

    void afterRemoval(HashMap.Node<K, V> node) {
        unlink((LinkedNode<K, V>) node);
    }

    void afterClear() {
        head = tail = null;
    }

    HashMap.Node<K, V> firstNode() {
        return head;
    }

    HashMap.Node<K, V> successor(HashMap.Node<K, V> e) {
        return ((LinkedNode<K, V>) e).after;
    }
}
