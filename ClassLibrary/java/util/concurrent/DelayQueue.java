package java.util.concurrent;

import java.util.AbstractQueue;
import java.util.Collection;
import java.util.Iterator;
import java.util.PriorityQueue;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * An unbounded blocking queue of delayed elements: an element can be taken only once its
 * delay has run out, the one whose delay ran out furthest in the past first.
 */
public class DelayQueue<E extends Delayed> extends AbstractQueue<E> implements BlockingQueue<E> {
    private final ReentrantLock lock = new ReentrantLock();
    private final Condition available = lock.newCondition();
    private final PriorityQueue<E> q = new PriorityQueue<E>();

    public DelayQueue() {
    }

    public DelayQueue(Collection<? extends E> c) {
        addAll(c);
    }

    public boolean offer(E e) {
        lock.lock();
        try {
            q.offer(e);
            available.signalAll();
            return true;
        } finally {
            lock.unlock();
        }
    }

    public void put(E e) {
        offer(e);
    }

    public boolean offer(E e, long timeout, TimeUnit unit) {
        return offer(e);
    }

    /** The head if its delay has run out; holds the lock. */
    private E expired() {
        E head = q.peek();
        if (head == null || head.getDelay(TimeUnit.NANOSECONDS) > 0) {
            return null;
        }
        q.poll();
        if (!q.isEmpty()) {
            available.signalAll();
        }
        return head;
    }

    public E poll() {
        lock.lock();
        try {
            return expired();
        } finally {
            lock.unlock();
        }
    }

    public E take() throws InterruptedException {
        lock.lockInterruptibly();
        try {
            for (;;) {
                E head = q.peek();
                if (head == null) {
                    available.await();
                    continue;
                }
                long delay = head.getDelay(TimeUnit.NANOSECONDS);
                if (delay <= 0) {
                    return expired();
                }
                available.awaitNanos(delay);
            }
        } finally {
            lock.unlock();
        }
    }

    public E poll(long timeout, TimeUnit unit) throws InterruptedException {
        long nanos = unit.toNanos(timeout);
        lock.lockInterruptibly();
        try {
            for (;;) {
                E head = q.peek();
                long wait = nanos;
                if (head != null) {
                    long delay = head.getDelay(TimeUnit.NANOSECONDS);
                    if (delay <= 0) {
                        return expired();
                    }
                    wait = Math.min(delay, nanos);
                }
                if (nanos <= 0) {
                    return null;
                }
                long before = System.nanoTime();
                available.awaitNanos(wait);
                nanos -= System.nanoTime() - before;
            }
        } finally {
            lock.unlock();
        }
    }

    /** The head, expired or not. */
    public E peek() {
        lock.lock();
        try {
            return q.peek();
        } finally {
            lock.unlock();
        }
    }

    public int size() {
        lock.lock();
        try {
            return q.size();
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
            E e;
            while (n < maxElements && (e = expired()) != null) {
                c.add(e);
                n++;
            }
            return n;
        } finally {
            lock.unlock();
        }
    }

    public void clear() {
        lock.lock();
        try {
            q.clear();
        } finally {
            lock.unlock();
        }
    }

    public int remainingCapacity() {
        return Integer.MAX_VALUE;
    }

    public Object[] toArray() {
        lock.lock();
        try {
            return q.toArray();
        } finally {
            lock.unlock();
        }
    }

    public <T> T[] toArray(T[] a) {
        lock.lock();
        try {
            return q.toArray(a);
        } finally {
            lock.unlock();
        }
    }

    public boolean remove(Object o) {
        lock.lock();
        try {
            return q.remove(o);
        } finally {
            lock.unlock();
        }
    }

    /** A snapshot of every element, expired or not, in no particular order. */
    public Iterator<E> iterator() {
        return new SnapshotIterator<E>(toArray()) {
            void removeSame(Object o) {
                DelayQueue.this.removeSame(o);
            }
        };
    }

    private void removeSame(Object o) {
        lock.lock();
        try {
            SnapshotIterator.removeSame(q, o);
        } finally {
            lock.unlock();
        }
    }
}
