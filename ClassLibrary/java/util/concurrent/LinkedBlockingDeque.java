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

    private boolean full() {
        return items.size() >= capacity;
    }

    private void insert(E e, boolean first) {
        if (first) {
            deque().addFirst(e);
        } else {
            deque().addLast(e);
        }
        notEmpty.signal();
    }

    private E extract(boolean first) {
        E e = first ? deque().pollFirst() : deque().pollLast();
        notFull.signal();
        return e;
    }

    private static void checkNull(Object e) {
        if (e == null) {
            throw new NullPointerException();
        }
    }

    private boolean offer(E e, boolean first) {
        checkNull(e);
        lock.lock();
        try {
            if (full()) {
                return false;
            }
            insert(e, first);
            return true;
        } finally {
            lock.unlock();
        }
    }

    private void put(E e, boolean first) throws InterruptedException {
        checkNull(e);
        lock.lockInterruptibly();
        try {
            while (full()) {
                notFull.await();
            }
            insert(e, first);
        } finally {
            lock.unlock();
        }
    }

    private boolean offer(E e, boolean first, long timeout, TimeUnit unit) throws InterruptedException {
        checkNull(e);
        long nanos = unit.toNanos(timeout);
        lock.lockInterruptibly();
        try {
            while (full()) {
                if (nanos <= 0) {
                    return false;
                }
                nanos = notFull.awaitNanos(nanos);
            }
            insert(e, first);
            return true;
        } finally {
            lock.unlock();
        }
    }

    private E poll(boolean first) {
        lock.lock();
        try {
            return items.isEmpty() ? null : extract(first);
        } finally {
            lock.unlock();
        }
    }

    private E take(boolean first) throws InterruptedException {
        lock.lockInterruptibly();
        try {
            while (items.isEmpty()) {
                notEmpty.await();
            }
            return extract(first);
        } finally {
            lock.unlock();
        }
    }

    private E poll(boolean first, long timeout, TimeUnit unit) throws InterruptedException {
        long nanos = unit.toNanos(timeout);
        lock.lockInterruptibly();
        try {
            while (items.isEmpty()) {
                if (nanos <= 0) {
                    return null;
                }
                nanos = notEmpty.awaitNanos(nanos);
            }
            return extract(first);
        } finally {
            lock.unlock();
        }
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
        return offer(e, true);
    }

    public boolean offerLast(E e) {
        return offer(e, false);
    }

    public void putFirst(E e) throws InterruptedException {
        put(e, true);
    }

    public void putLast(E e) throws InterruptedException {
        put(e, false);
    }

    public boolean offerFirst(E e, long timeout, TimeUnit unit) throws InterruptedException {
        return offer(e, true, timeout, unit);
    }

    public boolean offerLast(E e, long timeout, TimeUnit unit) throws InterruptedException {
        return offer(e, false, timeout, unit);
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
        return poll(true);
    }

    public E pollLast() {
        return poll(false);
    }

    public E takeFirst() throws InterruptedException {
        return take(true);
    }

    public E takeLast() throws InterruptedException {
        return take(false);
    }

    public E pollFirst(long timeout, TimeUnit unit) throws InterruptedException {
        return poll(true, timeout, unit);
    }

    public E pollLast(long timeout, TimeUnit unit) throws InterruptedException {
        return poll(false, timeout, unit);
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
        return new SnapshotIterator(a);
    }
}
