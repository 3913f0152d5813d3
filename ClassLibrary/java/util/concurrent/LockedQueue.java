package java.util.concurrent;

import java.util.AbstractQueue;
import java.util.Collection;
import java.util.Iterator;
import java.util.Queue;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * A blocking queue over a plain queue guarded by one lock: takers wait on notEmpty, putters
 * on notFull while the capacity is reached. Iterators walk a snapshot taken when they are
 * made, so they never throw ConcurrentModificationException; their remove takes out that
 * very element if it is still queued.
 */
abstract class LockedQueue<E> extends AbstractQueue<E> implements BlockingQueue<E>, java.io.Serializable {
    private static final long serialVersionUID = 1L;

    final ReentrantLock lock;
    final Condition notEmpty;
    final Condition notFull;
    final Queue<E> items;
    final int capacity;

    LockedQueue(Queue<E> items, int capacity, boolean fair) {
        if (capacity <= 0) {
            throw new IllegalArgumentException();
        }
        this.items = items;
        this.capacity = capacity;
        this.lock = new ReentrantLock(fair);
        this.notEmpty = lock.newCondition();
        this.notFull = lock.newCondition();
    }

    /** Adds the collection's elements at construction; IllegalStateException when they do not fit. */
    void addInitial(Collection<? extends E> c) {
        for (E e : c) {
            if (e == null) {
                throw new NullPointerException();
            }
            if (items.size() >= capacity) {
                throw new IllegalStateException("Queue full");
            }
            items.offer(e);
        }
    }

    /**
     * Inserts at the tail, or at the head when first; the caller holds the lock and has
     * checked there is room. A plain queue has one end to insert at and ignores first.
     */
    void insert(E e, boolean first) {
        items.offer(e);
        notEmpty.signal();
    }

    /**
     * Removes the head, or the tail when not first; the caller holds the lock and has
     * checked there is one. A plain queue has one end to remove at and ignores first.
     */
    E extract(boolean first) {
        E e = items.poll();
        notFull.signal();
        return e;
    }

    final boolean offerAt(E e, boolean first) {
        if (e == null) {
            throw new NullPointerException();
        }
        lock.lock();
        try {
            if (items.size() >= capacity) {
                return false;
            }
            insert(e, first);
            return true;
        } finally {
            lock.unlock();
        }
    }

    final void putAt(E e, boolean first) throws InterruptedException {
        if (e == null) {
            throw new NullPointerException();
        }
        lock.lockInterruptibly();
        try {
            while (items.size() >= capacity) {
                notFull.await();
            }
            insert(e, first);
        } finally {
            lock.unlock();
        }
    }

    final boolean offerAt(E e, boolean first, long timeout, TimeUnit unit) throws InterruptedException {
        if (e == null) {
            throw new NullPointerException();
        }
        long nanos = unit.toNanos(timeout);
        lock.lockInterruptibly();
        try {
            while (items.size() >= capacity) {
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

    final E pollAt(boolean first) {
        lock.lock();
        try {
            return items.isEmpty() ? null : extract(first);
        } finally {
            lock.unlock();
        }
    }

    final E takeAt(boolean first) throws InterruptedException {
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

    final E pollAt(boolean first, long timeout, TimeUnit unit) throws InterruptedException {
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

    public boolean offer(E e) {
        return offerAt(e, false);
    }

    public void put(E e) throws InterruptedException {
        putAt(e, false);
    }

    public boolean offer(E e, long timeout, TimeUnit unit) throws InterruptedException {
        return offerAt(e, false, timeout, unit);
    }

    public E poll() {
        return pollAt(true);
    }

    public E take() throws InterruptedException {
        return takeAt(true);
    }

    public E poll(long timeout, TimeUnit unit) throws InterruptedException {
        return pollAt(true, timeout, unit);
    }

    public E peek() {
        lock.lock();
        try {
            return items.peek();
        } finally {
            lock.unlock();
        }
    }

    public int size() {
        lock.lock();
        try {
            return items.size();
        } finally {
            lock.unlock();
        }
    }

    public int remainingCapacity() {
        lock.lock();
        try {
            return capacity == Integer.MAX_VALUE ? Integer.MAX_VALUE : capacity - items.size();
        } finally {
            lock.unlock();
        }
    }

    public boolean remove(Object o) {
        if (o == null) {
            return false;
        }
        lock.lock();
        try {
            boolean removed = items.remove(o);
            if (removed) {
                notFull.signalAll();
            }
            return removed;
        } finally {
            lock.unlock();
        }
    }

    /** Removes that very object, not one equal to it. */
    boolean removeSame(Object o) {
        lock.lock();
        try {
            boolean removed = SnapshotIterator.removeSame(items, o);
            if (removed) {
                notFull.signalAll();
            }
            return removed;
        } finally {
            lock.unlock();
        }
    }

    public boolean contains(Object o) {
        if (o == null) {
            return false;
        }
        lock.lock();
        try {
            return items.contains(o);
        } finally {
            lock.unlock();
        }
    }

    public Object[] toArray() {
        lock.lock();
        try {
            return items.toArray();
        } finally {
            lock.unlock();
        }
    }

    public <T> T[] toArray(T[] a) {
        lock.lock();
        try {
            return items.toArray(a);
        } finally {
            lock.unlock();
        }
    }

    public String toString() {
        lock.lock();
        try {
            return items.toString();
        } finally {
            lock.unlock();
        }
    }

    public void clear() {
        lock.lock();
        try {
            items.clear();
            notFull.signalAll();
        } finally {
            lock.unlock();
        }
    }

    public int drainTo(Collection<? super E> c) {
        return drainTo(c, Integer.MAX_VALUE);
    }

    public int drainTo(Collection<? super E> c, int maxElements) {
        if (c == null) {
            throw new NullPointerException();
        }
        if (c == this) {
            throw new IllegalArgumentException();
        }
        lock.lock();
        try {
            int n = 0;
            while (n < maxElements && !items.isEmpty()) {
                c.add(items.poll());
                n++;
            }
            if (n > 0) {
                notFull.signalAll();
            }
            return n;
        } finally {
            lock.unlock();
        }
    }

    public Iterator<E> iterator() {
        return snapshotIterator(toArray());
    }

    Iterator<E> snapshotIterator(Object[] snapshot) {
        return new SnapshotIterator<E>(snapshot) {
            void removeSame(Object o) {
                LockedQueue.this.removeSame(o);
            }
        };
    }
}
