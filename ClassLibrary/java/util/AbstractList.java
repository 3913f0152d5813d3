package java.util;

/**
 * A list built on get(int) and size(); set, add and remove by index make it modifiable.
 * modCount counts structural changes so that iterators and sub-lists notice changes made
 * behind their backs.
 */
public abstract class AbstractList<E> extends AbstractCollection<E> implements List<E> {
    protected transient int modCount;

    protected AbstractList() {
    }

    public boolean add(E e) {
        add(size(), e);
        return true;
    }

    public abstract E get(int index);

    public E set(int index, E element) {
        throw new UnsupportedOperationException();
    }

    public void add(int index, E element) {
        throw new UnsupportedOperationException();
    }

    public E remove(int index) {
        throw new UnsupportedOperationException();
    }

    public int indexOf(Object o) {
        for (ListIterator<E> it = listIterator(); it.hasNext();) {
            if (Arrays.same(o, it.next())) {
                return it.previousIndex();
            }
        }
        return -1;
    }

    public int lastIndexOf(Object o) {
        for (ListIterator<E> it = listIterator(size()); it.hasPrevious();) {
            if (Arrays.same(o, it.previous())) {
                return it.nextIndex();
            }
        }
        return -1;
    }

    public void clear() {
        removeRange(0, size());
    }

    public boolean addAll(int index, Collection<? extends E> c) {
        checkPositionIndex(index, size());
        boolean changed = false;
        for (Iterator<? extends E> it = c.iterator(); it.hasNext();) {
            add(index++, it.next());
            changed = true;
        }
        return changed;
    }

    public Iterator<E> iterator() {
        return new IndexIterator();
    }

    public ListIterator<E> listIterator() {
        return listIterator(0);
    }

    public ListIterator<E> listIterator(int index) {
        checkPositionIndex(index, size());
        return new IndexListIterator(index);
    }

    public List<E> subList(int fromIndex, int toIndex) {
        return this instanceof RandomAccess ? new RandomAccessSubList<E>(this, fromIndex, toIndex)
                : new SubList<E>(this, fromIndex, toIndex);
    }

    public boolean equals(Object o) {
        if (o == this) {
            return true;
        }
        if (!(o instanceof List)) {
            return false;
        }
        Iterator<E> mine = iterator();
        Iterator<?> theirs = ((List<?>) o).iterator();
        while (mine.hasNext() && theirs.hasNext()) {
            if (!Arrays.same(mine.next(), theirs.next())) {
                return false;
            }
        }
        return !(mine.hasNext() || theirs.hasNext());
    }

    public int hashCode() {
        int h = 1;
        for (Iterator<E> it = iterator(); it.hasNext();) {
            E e = it.next();
            h = 31 * h + (e == null ? 0 : e.hashCode());
        }
        return h;
    }

    protected void removeRange(int fromIndex, int toIndex) {
        ListIterator<E> it = listIterator(fromIndex);
        for (int i = fromIndex; i < toIndex; i++) {
            it.next();
            it.remove();
        }
    }

    static void checkPositionIndex(int index, int size) {
        if (index < 0 || index > size) {
            throw new IndexOutOfBoundsException("Index: " + index + ", Size: " + size);
        }
    }

    static void checkElementIndex(int index, int size) {
        if (index < 0 || index >= size) {
            throw new IndexOutOfBoundsException("Index: " + index + ", Size: " + size);
        }
    }

    private class IndexIterator implements Iterator<E> {
        int cursor;
        int lastRet = -1;
        int expectedModCount = modCount;

        public boolean hasNext() {
            return cursor != size();
        }

        public E next() {
            checkUnchanged();
            try {
                E next = get(cursor);
                lastRet = cursor++;
                return next;
            } catch (IndexOutOfBoundsException e) {
                checkUnchanged();
                throw new NoSuchElementException();
            }
        }

        public void remove() {
            if (lastRet < 0) {
                throw new IllegalStateException();
            }
            checkUnchanged();
            try {
                AbstractList.this.remove(lastRet);
            } catch (IndexOutOfBoundsException e) {
                throw new ConcurrentModificationException();
            }
            if (lastRet < cursor) {
                cursor--;
            }
            lastRet = -1;
            expectedModCount = modCount;
        }

        final void checkUnchanged() {
            if (modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
        }
    }

    private class IndexListIterator extends IndexIterator implements ListIterator<E> {
        IndexListIterator(int index) {
            cursor = index;
        }

        public boolean hasPrevious() {
            return cursor != 0;
        }

        public E previous() {
            checkUnchanged();
            try {
                int i = cursor - 1;
                E previous = get(i);
                lastRet = cursor = i;
                return previous;
            } catch (IndexOutOfBoundsException e) {
                checkUnchanged();
                throw new NoSuchElementException();
            }
        }

        public int nextIndex() {
            return cursor;
        }

        public int previousIndex() {
            return cursor - 1;
        }

        public void set(E e) {
            if (lastRet < 0) {
                throw new IllegalStateException();
            }
            checkUnchanged();
            try {
                AbstractList.this.set(lastRet, e);
                expectedModCount = modCount;
            } catch (IndexOutOfBoundsException ex) {
                throw new ConcurrentModificationException();
            }
        }

        public void add(E e) {
            checkUnchanged();
            try {
                AbstractList.this.add(cursor++, e);
                lastRet = -1;
                expectedModCount = modCount;
            } catch (IndexOutOfBoundsException ex) {
                throw new ConcurrentModificationException();
            }
        }
    }

    /** A window onto a range of a backing list; fails once the backing list changes alone. */
    private static class SubList<E> extends AbstractList<E> {
        private final AbstractList<E> backing;
        private final int offset;
        private int size;
        private int expectedModCount;

        SubList(AbstractList<E> backing, int fromIndex, int toIndex) {
            if (fromIndex < 0) {
                throw new IndexOutOfBoundsException("fromIndex = " + fromIndex);
            }
            if (toIndex > backing.size()) {
                throw new IndexOutOfBoundsException("toIndex = " + toIndex);
            }
            if (fromIndex > toIndex) {
                throw new IllegalArgumentException("fromIndex(" + fromIndex + ") > toIndex(" + toIndex + ")");
            }
            this.backing = backing;
            this.offset = fromIndex;
            this.size = toIndex - fromIndex;
            this.expectedModCount = backing.modCount;
        }

        public E set(int index, E element) {
            checkElementIndex(index, size);
            checkUnchanged();
            return backing.set(index + offset, element);
        }

        public E get(int index) {
            checkElementIndex(index, size);
            checkUnchanged();
            return backing.get(index + offset);
        }

        public int size() {
            checkUnchanged();
            return size;
        }

        public void add(int index, E element) {
            checkPositionIndex(index, size);
            checkUnchanged();
            backing.add(index + offset, element);
            expectedModCount = backing.modCount;
            size++;
            modCount++;
        }

        public E remove(int index) {
            checkElementIndex(index, size);
            checkUnchanged();
            E result = backing.remove(index + offset);
            expectedModCount = backing.modCount;
            size--;
            modCount++;
            return result;
        }

        protected void removeRange(int fromIndex, int toIndex) {
            checkUnchanged();
            backing.removeRange(fromIndex + offset, toIndex + offset);
            expectedModCount = backing.modCount;
            size -= toIndex - fromIndex;
            modCount++;
        }

        public boolean addAll(Collection<? extends E> c) {
            return addAll(size, c);
        }

        public boolean addAll(int index, Collection<? extends E> c) {
            checkPositionIndex(index, size);
            int added = c.size();
            if (added == 0) {
                return false;
            }
            checkUnchanged();
            backing.addAll(offset + index, c);
            expectedModCount = backing.modCount;
            size += added;
            modCount++;
            return true;
        }

        public Iterator<E> iterator() {
            return listIterator();
        }

        public ListIterator<E> listIterator(final int index) {
            checkUnchanged();
            checkPositionIndex(index, size);
            return new ListIterator<E>() {
                private final ListIterator<E> it = backing.listIterator(index + offset);

                public boolean hasNext() {
                    return nextIndex() < size;
                }

                public E next() {
                    if (!hasNext()) {
                        throw new NoSuchElementException();
                    }
                    return it.next();
                }

                public boolean hasPrevious() {
                    return previousIndex() >= 0;
                }

                public E previous() {
                    if (!hasPrevious()) {
                        throw new NoSuchElementException();
                    }
                    return it.previous();
                }

                public int nextIndex() {
                    return it.nextIndex() - offset;
                }

                public int previousIndex() {
                    return it.previousIndex() - offset;
                }

                public void remove() {
                    it.remove();
                    expectedModCount = backing.modCount;
                    size--;
                    modCount++;
                }

                public void set(E e) {
                    it.set(e);
                }

                public void add(E e) {
                    it.add(e);
                    expectedModCount = backing.modCount;
                    size++;
                    modCount++;
                }
            };
        }

        public List<E> subList(int fromIndex, int toIndex) {
            return new SubList<E>(this, fromIndex, toIndex);
        }

        private void checkUnchanged() {
            if (backing.modCount != expectedModCount) {
                throw new ConcurrentModificationException();
            }
        }
    }

    private static final class RandomAccessSubList<E> extends SubList<E> implements RandomAccess {
        RandomAccessSubList(AbstractList<E> backing, int fromIndex, int toIndex) {
            super(backing, fromIndex, toIndex);
        }

        public List<E> subList(int fromIndex, int toIndex) {
            return new RandomAccessSubList<E>(this, fromIndex, toIndex);
        }
    }
}
