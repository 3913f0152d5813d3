package java.util.concurrent;

import java.util.AbstractList;
import java.util.Arrays;
import java.util.Collection;
import java.util.Iterator;
import java.util.List;
import java.util.ListIterator;
import java.util.NoSuchElementException;
import java.util.RandomAccess;

/**
 * A list that makes a fresh copy of its array for every change, under one lock, while
 * reads and iteration use whichever array was current when they began. Iterators never
 * throw ConcurrentModificationException and do not support changes.
 */
public class CopyOnWriteArrayList<E> extends AbstractList<E>
        implements List<E>, RandomAccess, Cloneable, java.io.Serializable {
    private static final long serialVersionUID = 8673264195747942595L;

    private final transient Object lock = new Object();
    private volatile transient Object[] array;

    public CopyOnWriteArrayList() {
        array = new Object[0];
    }

    public CopyOnWriteArrayList(Collection<? extends E> c) {
        array = c.toArray().clone();
    }

    public CopyOnWriteArrayList(E[] toCopyIn) {
        array = Arrays.copyOf(toCopyIn, toCopyIn.length, Object[].class);
    }

    public int size() {
        return array.length;
    }

    public boolean isEmpty() {
        return array.length == 0;
    }

    private static boolean same(Object o, Object e) {
        return o == null ? e == null : o.equals(e);
    }

    private static int indexOf(Object o, Object[] a, int from, int to) {
        for (int i = from; i < to; i++) {
            if (same(o, a[i])) {
                return i;
            }
        }
        return -1;
    }

    private static int lastIndexOf(Object o, Object[] a, int from) {
        for (int i = from; i >= 0; i--) {
            if (same(o, a[i])) {
                return i;
            }
        }
        return -1;
    }

    public boolean contains(Object o) {
        Object[] a = array;
        return indexOf(o, a, 0, a.length) >= 0;
    }

    public int indexOf(Object o) {
        Object[] a = array;
        return indexOf(o, a, 0, a.length);
    }

    public int indexOf(E e, int index) {
        Object[] a = array;
        return indexOf(e, a, index, a.length);
    }

    public int lastIndexOf(Object o) {
        Object[] a = array;
        return lastIndexOf(o, a, a.length - 1);
    }

    public int lastIndexOf(E e, int index) {
        Object[] a = array;
        if (index >= a.length) {
            throw new IndexOutOfBoundsException(index + " >= " + a.length);
        }
        return lastIndexOf(e, a, index);
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public Object[] toArray() {
        return array.clone();
    }

    @SuppressWarnings("unchecked")
    public <T> T[] toArray(T[] a) {
        Object[] src = array;
        if (a.length < src.length) {
            return (T[]) Arrays.copyOf(src, src.length, a.getClass());
        }
        System.arraycopy(src, 0, a, 0, src.length);
        if (a.length > src.length) {
            a[src.length] = null;
        }
        return a;
    }

    private static IndexOutOfBoundsException outOfBounds(int index, int size) {
        return new IndexOutOfBoundsException("Index: " + index + ", Size: " + size);
    }

    @SuppressWarnings("unchecked")
    public E get(int index) {
        Object[] a = array;
        if (index < 0 || index >= a.length) {
            throw outOfBounds(index, a.length);
        }
        return (E) a[index];
    }

    @SuppressWarnings("unchecked")
    public E set(int index, E element) {
        synchronized (lock) {
            Object[] a = array;
            if (index < 0 || index >= a.length) {
                throw outOfBounds(index, a.length);
            }
            E old = (E) a[index];
            Object[] n = a.clone();
            n[index] = element;
            array = n;
            return old;
        }
    }

    public boolean add(E e) {
        synchronized (lock) {
            Object[] a = array;
            Object[] n = Arrays.copyOf(a, a.length + 1);
            n[a.length] = e;
            array = n;
            return true;
        }
    }

    public void add(int index, E element) {
        synchronized (lock) {
            Object[] a = array;
            if (index < 0 || index > a.length) {
                throw outOfBounds(index, a.length);
            }
            Object[] n = new Object[a.length + 1];
            System.arraycopy(a, 0, n, 0, index);
            n[index] = element;
            System.arraycopy(a, index, n, index + 1, a.length - index);
            array = n;
        }
    }

    @SuppressWarnings("unchecked")
    public E remove(int index) {
        synchronized (lock) {
            Object[] a = array;
            if (index < 0 || index >= a.length) {
                throw outOfBounds(index, a.length);
            }
            E old = (E) a[index];
            array = without(a, index);
            return old;
        }
    }

    private static Object[] without(Object[] a, int index) {
        Object[] n = new Object[a.length - 1];
        System.arraycopy(a, 0, n, 0, index);
        System.arraycopy(a, index + 1, n, index, a.length - index - 1);
        return n;
    }

    public boolean remove(Object o) {
        synchronized (lock) {
            Object[] a = array;
            int i = indexOf(o, a, 0, a.length);
            if (i < 0) {
                return false;
            }
            array = without(a, i);
            return true;
        }
    }

    /** Appends e unless the list holds it already; true when it was added. */
    public boolean addIfAbsent(E e) {
        synchronized (lock) {
            Object[] a = array;
            if (indexOf(e, a, 0, a.length) >= 0) {
                return false;
            }
            Object[] n = Arrays.copyOf(a, a.length + 1);
            n[a.length] = e;
            array = n;
            return true;
        }
    }

    public boolean containsAll(Collection<?> c) {
        Object[] a = array;
        for (Object o : c) {
            if (indexOf(o, a, 0, a.length) < 0) {
                return false;
            }
        }
        return true;
    }

    public boolean removeAll(Collection<?> c) {
        return filter(c, false);
    }

    public boolean retainAll(Collection<?> c) {
        return filter(c, true);
    }

    private boolean filter(Collection<?> c, boolean keepIfIn) {
        if (c == null) {
            throw new NullPointerException();
        }
        synchronized (lock) {
            Object[] a = array;
            Object[] n = new Object[a.length];
            int k = 0;
            for (Object o : a) {
                if (c.contains(o) == keepIfIn) {
                    n[k++] = o;
                }
            }
            if (k == a.length) {
                return false;
            }
            array = Arrays.copyOf(n, k);
            return true;
        }
    }

    /** Appends, in the collection's order, those of its elements the list lacks; how many. */
    public int addAllAbsent(Collection<? extends E> c) {
        Object[] add = c.toArray();
        synchronized (lock) {
            Object[] a = array;
            Object[] n = Arrays.copyOf(a, a.length + add.length);
            int k = a.length;
            for (Object o : add) {
                if (indexOf(o, n, 0, k) < 0) {
                    n[k++] = o;
                }
            }
            if (k == a.length) {
                return 0;
            }
            array = Arrays.copyOf(n, k);
            return k - a.length;
        }
    }

    public void clear() {
        synchronized (lock) {
            array = new Object[0];
        }
    }

    public boolean addAll(Collection<? extends E> c) {
        Object[] add = c.toArray();
        if (add.length == 0) {
            return false;
        }
        synchronized (lock) {
            Object[] a = array;
            Object[] n = Arrays.copyOf(a, a.length + add.length);
            System.arraycopy(add, 0, n, a.length, add.length);
            array = n;
            return true;
        }
    }

    public boolean addAll(int index, Collection<? extends E> c) {
        Object[] add = c.toArray();
        synchronized (lock) {
            Object[] a = array;
            if (index < 0 || index > a.length) {
                throw outOfBounds(index, a.length);
            }
            if (add.length == 0) {
                return false;
            }
            Object[] n = new Object[a.length + add.length];
            System.arraycopy(a, 0, n, 0, index);
            System.arraycopy(add, 0, n, index, add.length);
            System.arraycopy(a, index, n, index + add.length, a.length - index);
            array = n;
            return true;
        }
    }

    public String toString() {
        return Arrays.toString(array);
    }

    public boolean equals(Object o) {
        if (o == this) {
            return true;
        }
        if (!(o instanceof List<?>)) {
            return false;
        }
        Object[] a = array;
        Iterator<?> it = ((List<?>) o).iterator();
        for (Object e : a) {
            if (!it.hasNext() || !same(e, it.next())) {
                return false;
            }
        }
        return !it.hasNext();
    }

    public int hashCode() {
        int h = 1;
        for (Object e : array) {
            h = 31 * h + (e == null ? 0 : e.hashCode());
        }
        return h;
    }

    public Iterator<E> iterator() {
        return new Snapshot<E>(array, 0);
    }

    public ListIterator<E> listIterator() {
        return new Snapshot<E>(array, 0);
    }

    public ListIterator<E> listIterator(int index) {
        Object[] a = array;
        if (index < 0 || index > a.length) {
            throw new IndexOutOfBoundsException("Index: " + index);
        }
        return new Snapshot<E>(a, index);
    }

    /** Walks one array as it was; changes through it are refused, as documented. */
    static final class Snapshot<E> implements ListIterator<E> {
        private final Object[] a;
        private int cursor;

        Snapshot(Object[] a, int cursor) {
            this.a = a;
            this.cursor = cursor;
        }

        public boolean hasNext() {
            return cursor < a.length;
        }

        public boolean hasPrevious() {
            return cursor > 0;
        }

        @SuppressWarnings("unchecked")
        public E next() {
            if (cursor >= a.length) {
                throw new NoSuchElementException();
            }
            return (E) a[cursor++];
        }

        @SuppressWarnings("unchecked")
        public E previous() {
            if (cursor <= 0) {
                throw new NoSuchElementException();
            }
            return (E) a[--cursor];
        }

        public int nextIndex() {
            return cursor;
        }

        public int previousIndex() {
            return cursor - 1;
        }

        public void remove() {
            throw new UnsupportedOperationException();
        }

        public void set(E e) {
            throw new UnsupportedOperationException();
        }

        public void add(E e) {
            throw new UnsupportedOperationException();
        }
    }
}
