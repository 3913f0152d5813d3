package java.util;

/**
 * A deque in a circular array whose length is a power of two: head indexes the first
 * element, tail the slot after the last; the array grows when they meet.
 */
public class ArrayDeque<E> extends AbstractCollection<E> implements Deque<E>, Cloneable, java.io.Serializable {
    private transient Object[] ring;
    private transient int head;
    private transient int tail;

    public ArrayDeque() {
        ring = new Object[16];
    }

    public ArrayDeque(int numElements) {
        int capacity = 8;
        while (capacity <= numElements && capacity < (1 << 30)) {
            capacity <<= 1;
        }
        ring = new Object[capacity];
    }

    public ArrayDeque(Collection<? extends E> c) {
        this(c.size());
        addAll(c);
    }

    private int mask() {
        return ring.length - 1;
    }

    private void growRing() {
        int n = ring.length;
        int fromHead = n - head;
        Object[] grown = new Object[n << 1];
        System.arraycopy(ring, head, grown, 0, fromHead);
        System.arraycopy(ring, 0, grown, fromHead, head);
        ring = grown;
        head = 0;
        tail = n;
    }

    @SuppressWarnings("unchecked")
    private E at(int i) {
        return (E) ring[i];
    }

    public void addFirst(E e) {
        if (e == null) {
            throw new NullPointerException();
        }
        head = (head - 1) & mask();
        ring[head] = e;
        if (head == tail) {
            growRing();
        }
    }

    public void addLast(E e) {
        if (e == null) {
            throw new NullPointerException();
        }
        ring[tail] = e;
        tail = (tail + 1) & mask();
        if (tail == head) {
            growRing();
        }
    }

    public boolean offerFirst(E e) {
        addFirst(e);
        return true;
    }

    public boolean offerLast(E e) {
        addLast(e);
        return true;
    }

    public E removeFirst() {
        E e = pollFirst();
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e;
    }

    public E removeLast() {
        E e = pollLast();
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e;
    }

    public E pollFirst() {
        E e = at(head);
        if (e == null) {
            return null;
        }
        ring[head] = null;
        head = (head + 1) & mask();
        return e;
    }

    public E pollLast() {
        int t = (tail - 1) & mask();
        E e = at(t);
        if (e == null) {
            return null;
        }
        ring[t] = null;
        tail = t;
        return e;
    }

    public E getFirst() {
        E e = at(head);
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e;
    }

    public E getLast() {
        E e = at((tail - 1) & mask());
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e;
    }

    public E peekFirst() {
        return at(head);
    }

    public E peekLast() {
        return at((tail - 1) & mask());
    }

    public boolean removeFirstOccurrence(Object o) {
        if (o != null) {
            for (int i = head; ring[i] != null; i = (i + 1) & mask()) {
                if (o.equals(ring[i])) {
                    closeGap(i);
                    return true;
                }
            }
        }
        return false;
    }

    public boolean removeLastOccurrence(Object o) {
        if (o != null) {
            for (int i = (tail - 1) & mask(); ring[i] != null; i = (i - 1) & mask()) {
                if (o.equals(ring[i])) {
                    closeGap(i);
                    return true;
                }
            }
        }
        return false;
    }

    public boolean add(E e) {
        addLast(e);
        return true;
    }

    public boolean offer(E e) {
        return offerLast(e);
    }

    public E remove() {
        return removeFirst();
    }

    public E poll() {
        return pollFirst();
    }

    public E element() {
        return getFirst();
    }

    public E peek() {
        return peekFirst();
    }

    public void push(E e) {
        addFirst(e);
    }

    public E pop() {
        return removeFirst();
    }

    /**
     * Removes slot i by closing the gap from the nearer end. Returns true when the elements
     * after i moved back one slot (so a forward walk must look at slot i again).
     */
    private boolean closeGap(int i) {
        int m = mask();
        int front = (i - head) & m;
        int back = (tail - i) & m;
        if (front < back) {
            for (int j = i; j != head; j = (j - 1) & m) {
                ring[j] = ring[(j - 1) & m];
            }
            ring[head] = null;
            head = (head + 1) & m;
            return false;
        }
        int last = (tail - 1) & m;
        for (int j = i; j != last; j = (j + 1) & m) {
            ring[j] = ring[(j + 1) & m];
        }
        ring[last] = null;
        tail = last;
        return true;
    }

    public int size() {
        return (tail - head) & mask();
    }

    public boolean isEmpty() {
        return head == tail;
    }

    public Iterator<E> iterator() {
        return new Walker(false);
    }

    public Iterator<E> descendingIterator() {
        return new Walker(true);
    }

    /** Walks the slots; a change not made through the walker shows as a moved end. */
    private final class Walker implements Iterator<E> {
        private final boolean backwards;
        private int cursor;
        private int fence;
        private int lastIndex = -1;

        Walker(boolean backwards) {
            this.backwards = backwards;
            cursor = backwards ? (tail - 1) & mask() : head;
            fence = backwards ? (head - 1) & mask() : tail;
        }

        public boolean hasNext() {
            return cursor != fence;
        }

        public E next() {
            if (cursor == fence) {
                throw new NoSuchElementException();
            }
            E e = at(cursor);
            if (e == null || (backwards ? (head - 1) & mask() : tail) != fence) {
                throw new ConcurrentModificationException();
            }
            lastIndex = cursor;
            cursor = backwards ? (cursor - 1) & mask() : (cursor + 1) & mask();
            return e;
        }

        public void remove() {
            if (lastIndex < 0) {
                throw new IllegalStateException();
            }
            boolean movedBack = closeGap(lastIndex);
            if (backwards) {
                if (!movedBack) {
                    cursor = (cursor + 1) & mask();
                }
                fence = (head - 1) & mask();
            } else {
                if (movedBack) {
                    cursor = (cursor - 1) & mask();
                }
                fence = tail;
            }
            lastIndex = -1;
        }
    }

    public boolean contains(Object o) {
        if (o != null) {
            for (int i = head; ring[i] != null; i = (i + 1) & mask()) {
                if (o.equals(ring[i])) {
                    return true;
                }
            }
        }
        return false;
    }

    public boolean remove(Object o) {
        return removeFirstOccurrence(o);
    }

    public void clear() {
        for (int i = head; i != tail; i = (i + 1) & mask()) {
            ring[i] = null;
        }
        head = tail = 0;
    }

    public Object[] toArray() {
        Object[] result = new Object[size()];
        int n = 0;
        for (int i = head; i != tail; i = (i + 1) & mask()) {
            result[n++] = ring[i];
        }
        return result;
    }

    @SuppressWarnings("unchecked")
    public ArrayDeque<E> clone() {
        try {
            ArrayDeque<E> copy = (ArrayDeque<E>) super.clone();
            copy.ring = Arrays.copyOf(ring, ring.length);
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }
}
