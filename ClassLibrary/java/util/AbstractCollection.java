package java.util;

/** A collection built on iterator() and size(); adding is refused unless add is overridden. */
public abstract class AbstractCollection<E> implements Collection<E> {
    protected AbstractCollection() {
    }

    public abstract Iterator<E> iterator();

    public abstract int size();

    public boolean isEmpty() {
        return size() == 0;
    }

    public boolean contains(Object o) {
        for (Iterator<E> it = iterator(); it.hasNext();) {
            if (Arrays.same(o, it.next())) {
                return true;
            }
        }
        return false;
    }

    public Object[] toArray() {
        Object[] result = new Object[size()];
        int n = 0;
        for (Iterator<E> it = iterator(); it.hasNext();) {
            result[n++] = it.next();
        }
        return result;
    }

    public <T> T[] toArray(T[] a) {
        int size = size();
        T[] result = a.length >= size ? a : Arrays.newArrayLike(a, size);
        int n = 0;
        for (Iterator<E> it = iterator(); it.hasNext();) {
            @SuppressWarnings("unchecked")
            T item = (T) it.next();
            result[n++] = item;
        }
        if (result.length > n) {
            result[n] = null;
        }
        return result;
    }

    public boolean add(E e) {
        throw new UnsupportedOperationException();
    }

    public boolean remove(Object o) {
        for (Iterator<E> it = iterator(); it.hasNext();) {
            if (Arrays.same(o, it.next())) {
                it.remove();
                return true;
            }
        }
        return false;
    }

    public boolean containsAll(Collection<?> c) {
        for (Iterator<?> it = c.iterator(); it.hasNext();) {
            if (!contains(it.next())) {
                return false;
            }
        }
        return true;
    }

    public boolean addAll(Collection<? extends E> c) {
        boolean changed = false;
        for (Iterator<? extends E> it = c.iterator(); it.hasNext();) {
            if (add(it.next())) {
                changed = true;
            }
        }
        return changed;
    }

    public boolean removeAll(Collection<?> c) {
        return removeWhere(c, true);
    }

    public boolean retainAll(Collection<?> c) {
        return removeWhere(c, false);
    }

    private boolean removeWhere(Collection<?> c, boolean inside) {
        if (c == null) {
            throw new NullPointerException();
        }
        boolean changed = false;
        for (Iterator<E> it = iterator(); it.hasNext();) {
            if (c.contains(it.next()) == inside) {
                it.remove();
                changed = true;
            }
        }
        return changed;
    }

    public void clear() {
        for (Iterator<E> it = iterator(); it.hasNext();) {
            it.next();
            it.remove();
        }
    }

    public String toString() {
        Iterator<E> it = iterator();
        if (!it.hasNext()) {
            return "[]";
        }
        StringBuilder b = new StringBuilder();
        b.append('[');
        while (true) {
            E e = it.next();
            b.append(e == this ? "(this Collection)" : String.valueOf(e));
            if (!it.hasNext()) {
                return b.append(']').toString();
            }
            b.append(", ");
        }
    }
}
