package java.util.concurrent;

import java.util.AbstractQueue;
import java.util.ArrayDeque;
import java.util.Collection;
import java.util.Iterator;
import java.util.Queue;

/**
 * An unbounded thread-safe queue, first in first out, without null elements. Each
 * operation is atomic; iterators walk a snapshot taken when they are made and never throw
 * ConcurrentModificationException.
 */
public class ConcurrentLinkedQueue<E> extends AbstractQueue<E> implements Queue<E>, java.io.Serializable {
    private static final long serialVersionUID = 196745693267521676L;

    private final ArrayDeque<E> items = new ArrayDeque<E>();

    public ConcurrentLinkedQueue() {
    }

    public ConcurrentLinkedQueue(Collection<? extends E> c) {
        for (E e : c) {
            offer(e);
        }
    }

    public boolean offer(E e) {
        if (e == null) {
            throw new NullPointerException();
        }
        synchronized (items) {
            items.addLast(e);
        }
        return true;
    }

    public E poll() {
        synchronized (items) {
            return items.pollFirst();
        }
    }

    public E peek() {
        synchronized (items) {
            return items.peekFirst();
        }
    }

    public boolean isEmpty() {
        synchronized (items) {
            return items.isEmpty();
        }
    }

    public int size() {
        synchronized (items) {
            return items.size();
        }
    }

    public boolean contains(Object o) {
        if (o == null) {
            return false;
        }
        synchronized (items) {
            return items.contains(o);
        }
    }

    public boolean remove(Object o) {
        if (o == null) {
            return false;
        }
        synchronized (items) {
            return items.removeFirstOccurrence(o);
        }
    }

    public Object[] toArray() {
        synchronized (items) {
            return items.toArray();
        }
    }

    public <T> T[] toArray(T[] a) {
        synchronized (items) {
            return items.toArray(a);
        }
    }

    public Iterator<E> iterator() {
        return new SnapshotIterator<E>(toArray()) {
            void removeSame(Object o) {
                synchronized (items) {
                    SnapshotIterator.removeSame(items, o);
                }
            }
        };
    }
}
