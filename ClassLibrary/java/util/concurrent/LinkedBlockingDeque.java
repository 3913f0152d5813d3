package java.util.concurrent;

import java.util.ArrayDeque;
import java.util.Collection;
import java.util.Iterator;
import java.util.NoSuchElementException;

/** A blocking double-ended queue bounded by an optional capacity. */
public class LinkedBlockingDeque<E> extends LockedQueue<E> implements BlockingDeque<E> {
    private static final long serialVersionUID = -387911632671998426L;

    public LinkedBlockingDeque() {
        this(Integer.MAX_VALUE);
    }

    public LinkedBlockingDeque(int capacity) {
        super(new ArrayDeque<E>(), capacity, false);
    }

    public LinkedBlockingDeque(Collection<? extends E> c) {
        this(Integer.MAX_VALUE);
        addInitial(c);
    }

    private ArrayDeque<E> deque() {
        return (ArrayDeque<E>) items;
    }

    /** A deque inserts and removes at the end asked for. */
    void insert(E e, boolean first) {
        if (first) {
            deque().addFirst(e);
        } else {
            deque().addLast(e);
        }
        notEmpty.signal();
    }

    E extract(boolean first) {
        E e = first ? deque().pollFirst() : deque().pollLast();
        notFull.signal();
        return e;
    }

    private E peek(boolean first) {
        lock.lock();
        try {
            return first ? deque().peekFirst() : deque().peekLast();
        } finally {
            lock.unlock();
        }
    }

    public void addFirst(E e) {
        if (!offerFirst(e)) {
            throw new IllegalStateException("Deque full");
        }
    }

    public void addLast(E e) {
        if (!offerLast(e)) {
            throw new IllegalStateException("Deque full");
        }
    }

    public boolean offerFirst(E e) {
        return offerAt(e, true);
    }

    public boolean offerLast(E e) {
        return offerAt(e, false);
    }

    public void putFirst(E e) throws InterruptedException {
        putAt(e, true);
    }

    public void putLast(E e) throws InterruptedException {
        putAt(e, false);
    }

    public boolean offerFirst(E e, long timeout, TimeUnit unit) throws InterruptedException {
        return offerAt(e, true, timeout, unit);
    }

    public boolean offerLast(E e, long timeout, TimeUnit unit) throws InterruptedException {
        return offerAt(e, false, timeout, unit);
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
        return pollAt(true);
    }

    public E pollLast() {
        return pollAt(false);
    }

    public E takeFirst() throws InterruptedException {
        return takeAt(true);
    }

    public E takeLast() throws InterruptedException {
        return takeAt(false);
    }

    public E pollFirst(long timeout, TimeUnit unit) throws InterruptedException {
        return pollAt(true, timeout, unit);
    }

    public E pollLast(long timeout, TimeUnit unit) throws InterruptedException {
        return pollAt(false, timeout, unit);
    }

    public E getFirst() {
        E e = peekFirst();
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e;
    }

    public E getLast() {
        E e = peekLast();
        if (e == null) {
            throw new NoSuchElementException();
        }
        return e;
    }

    public E peekFirst() {
        return peek(true);
    }

    public E peekLast() {
        return peek(false);
    }

    public boolean removeFirstOccurrence(Object o) {
        return remove(o);
    }

    public boolean removeLastOccurrence(Object o) {
        if (o == null) {
            return false;
        }
        lock.lock();
        try {
            boolean removed = deque().removeLastOccurrence(o);
            if (removed) {
                notFull.signalAll();
            }
            return removed;
        } finally {
            lock.unlock();
        }
    }

    public boolean add(E e) {
        addLast(e);
        return true;
    }

    public E remove() {
        return removeFirst();
    }

    public E element() {
        return getFirst();
    }

    public void push(E e) {
        addFirst(e);
    }

    public E pop() {
        return removeFirst();
    }

    /** A snapshot from the last element to the first. */
    public Iterator<E> descendingIterator() {
        Object[] a = toArray();
        for (int i = 0, j = a.length - 1; i < j; i++, j--) {
            Object t = a[i];
            a[i] = a[j];
            a[j] = t;
        }
        return snapshotIterator(a);
    }
}
