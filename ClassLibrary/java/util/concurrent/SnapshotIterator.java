package java.util.concurrent;

import java.util.Collection;
import java.util.Iterator;
import java.util.NoSuchElementException;

/**
 * Walks a copy of a concurrent collection's elements taken when the iterator was made, so
 * it never throws ConcurrentModificationException. Its remove takes out that very element
 * if the collection still holds it.
 */
abstract class SnapshotIterator<E> implements Iterator<E> {
    private final Object[] snapshot;
    private int next;
    private int last = -1;

    SnapshotIterator(Object[] snapshot) {
        this.snapshot = snapshot;
    }

    /** Removes that very object, not one equal to it, from the collection. */
    abstract void removeSame(Object o);

    /**
     * Removes that very object, not one equal to it, from a collection the caller guards;
     * whether it was there.
     */
    static boolean removeSame(Collection<?> c, Object o) {
        for (Iterator<?> it = c.iterator(); it.hasNext();) {
            if (it.next() == o) {
                it.remove();
                return true;
            }
        }
        return false;
    }

    public boolean hasNext() {
        return next < snapshot.length;
    }

    @SuppressWarnings("unchecked")
    public E next() {
        if (next >= snapshot.length) {
            throw new NoSuchElementException();
        }
        last = next++;
        return (E) snapshot[last];
    }

    public void remove() {
        if (last < 0) {
            throw new IllegalStateException();
        }
        Object o = snapshot[last];
        last = -1;
        removeSame(o);
    }
}
