package java.util;

/**
 * A queue that hands out its least element first, kept as a binary heap in an array: the
 * children of slot k sit in slots 2k+1 and 2k+2 and are never less than it. Iteration and
 * toString follow the array.
 */
public class PriorityQueue<E> extends AbstractQueue<E> implements java.io.Serializable {
    private transient Object[] heap;
    private int size;
    private final Comparator<? super E> comparator;
    private transient int modCount;

    public PriorityQueue() {
        this(11, null);
    }

    public PriorityQueue(int initialCapacity) {
        this(initialCapacity, null);
    }

    public PriorityQueue(int initialCapacity, Comparator<? super E> comparator) {
        if (initialCapacity < 1) {
            throw new IllegalArgumentException();
        }
        this.heap = new Object[initialCapacity];
        this.comparator = comparator;
    }

    @SuppressWarnings("unchecked")
    public PriorityQueue(Collection<? extends E> c) {
        if (c instanceof SortedSet) {
            comparator = (Comparator<? super E>) ((SortedSet<? extends E>) c).comparator();
        } else if (c instanceof PriorityQueue) {
            comparator = (Comparator<? super E>) ((PriorityQueue<? extends E>) c).comparator();
        } else {
            comparator = null;
        }
        fillFrom(c);
        heapify();
    }

    @SuppressWarnings("unchecked")
    public PriorityQueue(PriorityQueue<? extends E> c) {
        comparator = (Comparator<? super E>) c.comparator();
        fillFrom(c);
    }

    @SuppressWarnings("unchecked")
    public PriorityQueue(SortedSet<? extends E> c) {
        comparator = (Comparator<? super E>) c.comparator();
        fillFrom(c);
    }

    private void fillFrom(Collection<? extends E> c) {
        Object[] items = c.toArray();
        if (items.getClass() != Object[].class) {
            items = Arrays.copyOf(items, items.length, Object[].class);
        }
        for (int i = 0; i < items.length; i++) {
            if (items[i] == null) {
                throw new NullPointerException();
            }
        }
        heap = items.length == 0 ? new Object[1] : items;
        size = items.length;
    }

    private void heapify() {
        for (int i = (size >>> 1) - 1; i >= 0; i--) {
            moveDown(i, at(i));
        }
    }

    public boolean add(E e) {
        return offer(e);
    }

    public boolean offer(E e) {
        if (e == null) {
            throw new NullPointerException();
        }
        modCount++;
        if (size >= heap.length) {
            int old = heap.length;
            heap = Arrays.copyOf(heap, old + Math.max(old, 8));
        }
        moveUp(size++, e);
        return true;
    }

    @SuppressWarnings("unchecked")
    private E at(int i) {
        return (E) heap[i];
    }

    public E peek() {
        return size == 0 ? null : at(0);
    }

    private int indexOf(Object o) {
        if (o != null) {
            for (int i = 0; i < size; i++) {
                if (o.equals(heap[i])) {
                    return i;
                }
            }
        }
        return -1;
    }

    public boolean remove(Object o) {
        int i = indexOf(o);
        if (i == -1) {
            return false;
        }
        removeSlot(i);
        return true;
    }

    public boolean contains(Object o) {
        return indexOf(o) != -1;
    }

    public Object[] toArray() {
        return Arrays.copyOf(heap, size);
    }

    @SuppressWarnings("unchecked")
    public <T> T[] toArray(T[] a) {
        if (a.length < size) {
            return (T[]) Arrays.copyOf(heap, size, a.getClass());
        }
        System.arraycopy(heap, 0, a, 0, size);
        if (a.length > size) {
            a[size] = null;
        }
        return a;
    }

    public Iterator<E> iterator() {
        return new HeapIterator();
    }

    /**
     * Walks the array. Removing an element may move the last one into an earlier slot; such
     * elements are kept aside and handed out after the array has been walked.
     */
    private final class HeapIterator implements Iterator<E> {
        private int cursor;
        private int lastIndex = -1;
        private ArrayDeque<E> movedBehind;
        private E lastMoved;
        private int expectedModCount = modCount;

        public boolean hasNext() {
            return cursor < size || (movedBehind != null && !movedBehind.isEmpty());
        }

        public E next() {
            if (expectedModCount != modCount) {
                throw new ConcurrentModificationException();
            }
            if (cursor < size) {
                return at(lastIndex = cursor++);
            }
            if (movedBehind != null) {
                lastIndex = -1;
                lastMoved = movedBehind.poll();
                if (lastMoved != null) {
                    return lastMoved;
                }
            }
            throw new NoSuchElementException();
        }

        public void remove() {
            if (expectedModCount != modCount) {
                throw new ConcurrentModificationException();
            }
            if (lastIndex != -1) {
                E moved = removeSlot(lastIndex);
                lastIndex = -1;
                if (moved == null) {
                    cursor--;
                } else {
                    if (movedBehind == null) {
                        movedBehind = new ArrayDeque<E>();
                    }
                    movedBehind.add(moved);
                }
            } else if (lastMoved != null) {
                removeIdentical(lastMoved);
                lastMoved = null;
            } else {
                throw new IllegalStateException();
            }
            expectedModCount = modCount;
        }
    }

    private void removeIdentical(Object o) {
        for (int i = 0; i < size; i++) {
            if (o == heap[i]) {
                removeSlot(i);
                break;
            }
        }
    }

    public int size() {
        return size;
    }

    public void clear() {
        modCount++;
        for (int i = 0; i < size; i++) {
            heap[i] = null;
        }
        size = 0;
    }

    public E poll() {
        if (size == 0) {
            return null;
        }
        int s = --size;
        modCount++;
        E result = at(0);
        E x = at(s);
        heap[s] = null;
        if (s != 0) {
            moveDown(0, x);
        }
        return result;
    }

    /**
     * Removes slot i by moving the last element into it. Returns that element if it had to
     * move up past i (so an iterator already beyond i would miss it), else null.
     */
    private E removeSlot(int i) {
        modCount++;
        int s = --size;
        if (s == i) {
            heap[i] = null;
        } else {
            E moved = at(s);
            heap[s] = null;
            moveDown(i, moved);
            if (heap[i] == moved) {
                moveUp(i, moved);
                if (heap[i] != moved) {
                    return moved;
                }
            }
        }
        return null;
    }

    @SuppressWarnings("unchecked")
    private int compare(E a, Object b) {
        return comparator == null ? ((Comparable<? super E>) a).compareTo((E) b) : comparator.compare(a, (E) b);
    }

    private void moveUp(int k, E x) {
        if (comparator == null && !(x instanceof Comparable)) {
            // Even a first element must be comparable, so the check comes before any early exit.
            throw new ClassCastException(x.getClass().getName() + " cannot be cast to java.lang.Comparable");
        }
        while (k > 0) {
            int parent = (k - 1) >>> 1;
            Object e = heap[parent];
            if (compare(x, e) >= 0) {
                break;
            }
            heap[k] = e;
            k = parent;
        }
        heap[k] = x;
    }

    private void moveDown(int k, E x) {
        int half = size >>> 1;
        while (k < half) {
            int child = (k << 1) + 1;
            Object c = heap[child];
            int right = child + 1;
            if (right < size && compare(at(child), heap[right]) > 0) {
                c = heap[child = right];
            }
            if (compare(x, c) <= 0) {
                break;
            }
            heap[k] = c;
            k = child;
        }
        heap[k] = x;
    }

    public Comparator<? super E> comparator() {
        return comparator;
    }
}
