package java.util;

/** A list in a growable array. */
public class ArrayList<E> extends AbstractList<E> implements List<E>, RandomAccess, Cloneable, java.io.Serializable {
    private transient Object[] items;
    private int size;

    public ArrayList(int initialCapacity) {
        if (initialCapacity < 0) {
            throw new IllegalArgumentException("Illegal Capacity: " + initialCapacity);
        }
        items = new Object[initialCapacity];
    }

    public ArrayList() {
        this(10);
    }

    public ArrayList(Collection<? extends E> c) {
        items = c.toArray();
        if (items.getClass() != Object[].class) {
            items = Arrays.copyOf(items, items.length, Object[].class);
        }
        size = items.length;
    }

    public void trimToSize() {
        modCount++;
        if (size < items.length) {
            items = Arrays.copyOf(items, size);
        }
    }

    public void ensureCapacity(int minCapacity) {
        modCount++;
        if (minCapacity > items.length) {
            // Grow by half again (and by a few slots at least) so that appends cost constant time on average.
            int grown = items.length + Math.max(items.length >> 1, 4);
            items = Arrays.copyOf(items, Math.max(grown, minCapacity));
        }
    }

    public int size() {
        return size;
    }

    public boolean isEmpty() {
        return size == 0;
    }

    public boolean contains(Object o) {
        return indexOf(o) >= 0;
    }

    public int indexOf(Object o) {
        for (int i = 0; i < size; i++) {
            if (Arrays.same(o, items[i])) {
                return i;
            }
        }
        return -1;
    }

    public int lastIndexOf(Object o) {
        for (int i = size - 1; i >= 0; i--) {
            if (Arrays.same(o, items[i])) {
                return i;
            }
        }
        return -1;
    }

    public Object clone() {
        try {
            @SuppressWarnings("unchecked")
            ArrayList<E> copy = (ArrayList<E>) super.clone();
            copy.items = Arrays.copyOf(items, size);
            copy.modCount = 0;
            return copy;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public Object[] toArray() {
        return Arrays.copyOf(items, size);
    }

    @SuppressWarnings("unchecked")
    public <T> T[] toArray(T[] a) {
        if (a.length < size) {
            return (T[]) Arrays.copyOf(items, size, a.getClass());
        }
        System.arraycopy(items, 0, a, 0, size);
        if (a.length > size) {
            a[size] = null;
        }
        return a;
    }

    @SuppressWarnings("unchecked")
    private E at(int index) {
        return (E) items[index];
    }

    public E get(int index) {
        checkElementIndex(index, size);
        return at(index);
    }

    public E set(int index, E element) {
        checkElementIndex(index, size);
        E old = at(index);
        items[index] = element;
        return old;
    }

    public boolean add(E e) {
        ensureCapacity(size + 1);
        items[size++] = e;
        return true;
    }

    public void add(int index, E element) {
        checkPositionIndex(index, size);
        ensureCapacity(size + 1);
        System.arraycopy(items, index, items, index + 1, size - index);
        items[index] = element;
        size++;
    }

    public E remove(int index) {
        checkElementIndex(index, size);
        modCount++;
        E old = at(index);
        System.arraycopy(items, index + 1, items, index, size - index - 1);
        items[--size] = null;
        return old;
    }

    public boolean remove(Object o) {
        int index = indexOf(o);
        if (index < 0) {
            return false;
        }
        remove(index);
        return true;
    }

    public void clear() {
        modCount++;
        for (int i = 0; i < size; i++) {
            items[i] = null;
        }
        size = 0;
    }

    public boolean addAll(Collection<? extends E> c) {
        return addAll(size, c);
    }

    public boolean addAll(int index, Collection<? extends E> c) {
        checkPositionIndex(index, size);
        Object[] added = c.toArray();
        int n = added.length;
        ensureCapacity(size + n);
        System.arraycopy(items, index, items, index + n, size - index);
        System.arraycopy(added, 0, items, index, n);
        size += n;
        return n != 0;
    }

    protected void removeRange(int fromIndex, int toIndex) {
        modCount++;
        System.arraycopy(items, toIndex, items, fromIndex, size - toIndex);
        int newSize = size - (toIndex - fromIndex);
        while (size != newSize) {
            items[--size] = null;
        }
    }
}
