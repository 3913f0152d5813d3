package java.util;

/** A doubly linked list around a sentinel node, usable as a list, a queue and a deque. */
public class LinkedList<E> extends AbstractSequentialList<E> implements List<E>, Deque<E>, Cloneable, java.io.Serializable {
    private static final class Node<E> {
        E item;
        Node<E> next;
        Node<E> previous;

        Node(E item, Node<E> next, Node<E> previous) {
            this.item = item;
            this.next = next;
            this.previous = previous;
        }
    }

    private transient Node<E> header = new Node<E>(null, null, null);
    private transient int size;

    public LinkedList() {
        header.next = header.previous = header;
    }

    public LinkedList(Collection<? extends E> c) {
        this();
        addAll(c);
    }

    public E getFirst() {
        if (size == 0) {
            throw new NoSuchElementException();
        }
        return header.next.item;
    }

    public E getLast() {
        if (size == 0) {
            throw new NoSuchElementException();
        }
        return header.previous.item;
    }

    public E removeFirst() {
        if (size == 0) {
            throw new NoSuchElementException();
        }
        return detach(header.next);
    }

    public E removeLast() {
        if (size == 0) {
            throw new NoSuchElementException();
        }
        return detach(header.previous);
    }

    public void addFirst(E e) {
        insertBefore(e, header.next);
    }

    public void addLast(E e) {
        insertBefore(e, header);
    }

    public boolean contains(Object o) {
        return indexOf(o) != -1;
    }

    public int size() {
        return size;
    }

    public boolean add(E e) {
        insertBefore(e, header);
        return true;
    }

    public boolean remove(Object o) {
        for (Node<E> n = header.next; n != header; n = n.next) {
            if (Arrays.same(o, n.item)) {
                detach(n);
                return true;
            }
        }
        return false;
    }

    public boolean addAll(Collection<? extends E> c) {
        return addAll(size, c);
    }

    public boolean addAll(int index, Collection<? extends E> c) {
        checkPositionIndex(index, size);
        Object[] added = c.toArray();
        if (added.length == 0) {
            return false;
        }
        Node<E> successor = index == size ? header : nodeAt(index);
        for (int i = 0; i < added.length; i++) {
            @SuppressWarnings("unchecked")
            E e = (E) added[i];
            insertBefore(e, successor);
        }
        return true;
    }

    public void clear() {
        for (Node<E> n = header.next; n != header;) {
            Node<E> next = n.next;
            n.next = n.previous = null;
            n.item = null;
            n = next;
        }
        header.next = header.previous = header;
        size = 0;
        modCount++;
    }

    public E get(int index) {
        checkElementIndex(index, size);
        return nodeAt(index).item;
    }

    public E set(int index, E element) {
        checkElementIndex(index, size);
        Node<E> n = nodeAt(index);
        E old = n.item;
        n.item = element;
        return old;
    }

    public void add(int index, E element) {
        checkPositionIndex(index, size);
        insertBefore(element, index == size ? header : nodeAt(index));
    }

    public E remove(int index) {
        checkElementIndex(index, size);
        return detach(nodeAt(index));
    }

    /** The node at a valid index, walked to from the nearer end. */
    private Node<E> nodeAt(int index) {
        Node<E> n = header;
        if (index < (size >> 1)) {
            for (int i = 0; i <= index; i++) {
                n = n.next;
            }
        } else {
            for (int i = size; i > index; i--) {
                n = n.previous;
            }
        }
        return n;
    }

    public int indexOf(Object o) {
        int i = 0;
        for (Node<E> n = header.next; n != header; n = n.next, i++) {
            if (Arrays.same(o, n.item)) {
                return i;
            }
        }
        return -1;
    }

    public int lastIndexOf(Object o) {
        int i = size - 1;
        for (Node<E> n = header.previous; n != header; n = n.previous, i--) {
            if (Arrays.same(o, n.item)) {
                return i;
            }
        }
        return -1;
    }

    public E peek() {
        return size == 0 ? null : header.next.item;
    }

    public E element() {
        return getFirst();
    }

    public E poll() {
        return size == 0 ? null : removeFirst();
    }

    public E remove() {
        return removeFirst();
    }

    public boolean offer(E e) {
        return add(e);
    }

    public boolean offerFirst(E e) {
        addFirst(e);
        return true;
    }

    public boolean offerLast(E e) {
        addLast(e);
        return true;
    }

    public E peekFirst() {
        return size == 0 ? null : header.next.item;
    }

    public E peekLast() {
        return size == 0 ? null : header.previous.item;
    }

    public E pollFirst() {
        return size == 0 ? null : removeFirst();
    }

    public E pollLast() {
        return size == 0 ? null : removeLast();
    }

    public void push(E e) {
        addFirst(e);
    }

    public E pop() {
        return removeFirst();
    }

    public boolean removeFirstOccurrence(Object o) {
        return remove(o);
    }

    public boolean removeLastOccurrence(Object o) {
        for (Node<E> n = header.previous; n != header; n = n.previous) {
            if (Arrays.same(o, n.item)) {
                detach(n);
                return true;
            }
        }
        return false;
    }

    public ListIterator<E> listIterator(int index) {
        checkPositionIndex(index, size);
        return new NodeIterator(index);
    }

    private final class NodeIterator implements ListIterator<E> {
        private Node<E> lastReturned;
        private Node<E> next;
        private int nextIndex;
        private int expectedModCount = modCount;

        NodeIterator(int index) {
            next = index == size ? header : nodeAt(index);
            nextIndex = index;
        }

        public boolean hasNext() {
            return nextIndex != size;
        }

        public E next() {
            checkUnchanged();
            if (nextIndex == size) {
                throw new NoSuchElementException();
            }
            lastReturned = next;
            next = next.next;
            nextIndex++;
            return lastReturned.item;
        }

        public boolean hasPrevious() {
            return nextIndex != 0;
        }

        public E previous() {
            checkUnchanged();
            if (nextIndex == 0) {
                throw new NoSuchElementException();
            }
            lastReturned = next = next.previous;
            nextIndex--;
            return lastReturned.item;
        }

        public int nextIndex() {
            return nextIndex;
        }

        public int previousIndex() {
            return nextIndex - 1;
        }

        public void remove() {
            checkUnchanged();
            if (lastReturned == null) {
                throw new IllegalStateException();
            }
            Node<E> lastNext = lastReturned.next;
            detach(lastReturned);
            if (next == lastReturned) {
                next = lastNext;
            } else {
                nextIndex--;
            }
            lastReturned = null;
            expectedModCount++;
        }

        public void set(E e) {
            if (lastReturned == null) {
                throw new IllegalStateException();
            }
            checkUnchanged();
            lastReturned.item = e;
        }

        public void add(E e) {
            checkUnchanged();
            lastReturned = null;
            insertBefore(e, next);
            nextIndex++;
            expectedModCount++;
        }

        private void checkUnchanged() {
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
        }
    }

    public Iterator<E> descendingIterator() {
        final NodeIterator it = new NodeIterator(size);
        return new Iterator<E>() {
            public boolean hasNext() {
                return it.hasPrevious();
            }

            public E next() {
                return it.previous();
            }

            public void remove() {
                it.remove();
            }
        };
    }

    private void insertBefore(E e, Node<E> successor) {
        Node<E> n = new Node<E>(e, successor, successor.previous);
        n.previous.next = n;
        n.next.previous = n;
        size++;
        modCount++;
    }

    private E detach(Node<E> n) {
        E item = n.item;
        n.previous.next = n.next;
        n.next.previous = n.previous;
        n.next = n.previous = null;
        n.item = null;
        size--;
        modCount++;
        return item;
    }

    public Object clone() {
        try {
            @SuppressWarnings("unchecked")
            LinkedList<E> copy = (LinkedList<E>) super.clone();
            copy.header = new Node<E>(null, null, null);
            copy.header.next = copy.header.previous = copy.header;
            copy.size = 0;
            copy.modCount = 0;
            for (Node<E> n = header.next; n != header; n = n.next) {
                copy.add(n.item);
            }
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public Object[] toArray() {
        Object[] result = new Object[size];
        int i = 0;
        for (Node<E> n = header.next; n != header; n = n.next) {
            result[i++] = n.item;
        }
        return result;
    }

    public <T> T[] toArray(T[] a) {
        T[] result = a.length >= size ? a : Arrays.newArrayLike(a, size);
        int i = 0;
        for (Node<E> n = header.next; n != header; n = n.next) {
            @SuppressWarnings("unchecked")
            T item = (T) n.item;
            result[i++] = item;
        }
        if (result.length > size) {
            result[size] = null;
        }
        return result;
    }
}
