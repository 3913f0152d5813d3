package java.util.concurrent;

import java.util.AbstractQueue;
import java.util.ArrayDeque;
import java.util.Collection;
import java.util.Collections;
import java.util.Iterator;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * A queue with no room: each insert waits for a taker and each take for an inserter, and
 * the two pass the element hand to hand. Waiting threads are matched in arrival order
 * when the queue is fair, else the latest arrival first.
 */
public class SynchronousQueue<E> extends AbstractQueue<E> implements BlockingQueue<E>, java.io.Serializable {
    private static final long serialVersionUID = -3223113410248163686L;

    /** A waiting thread: an inserter with its item, or a taker. */
    private static final class Waiter {
        final Object item;
        Object received;
        boolean matched;

        Waiter(Object item) {
            this.item = item;
        }
    }

    private final boolean fair;
    private final ReentrantLock lock = new ReentrantLock();
    private final Condition changed = lock.newCondition();
    /** Waiters of one kind only: an arrival of the other kind is matched at once. */
    private transient ArrayDeque<Waiter> waiters;

    public SynchronousQueue() {
        this(false);
    }

    public SynchronousQueue(boolean fair) {
        this.fair = fair;
    }

    /**
     * Hands e over (e != null) or receives one (e == null). Returns the item handed or
     * received, or null when no partner came in time. A zero time-out only matches a
     * partner that waits already.
     */
    private Object transfer(Object e, boolean timed, long nanos) throws InterruptedException {
        lock.lockInterruptibly();
        try {
            if (waiters == null) {
                // Not kept when the queue is serialized.
                waiters = new ArrayDeque<Waiter>();
            }
            Waiter partner = waiters.isEmpty() ? null : (fair ? waiters.peekFirst() : waiters.peekLast());
            if (partner != null && (partner.item != null) != (e != null)) {
                if (fair) {
                    waiters.pollFirst();
                } else {
                    waiters.pollLast();
                }
                partner.matched = true;
                partner.received = e;
                changed.signalAll();
                return e != null ? e : partner.item;
            }
            if (timed && nanos <= 0) {
                return null;
            }
            Waiter me = new Waiter(e);
            waiters.addLast(me);
            try {
                while (!me.matched) {
                    if (!timed) {
                        changed.await();
                    } else if (nanos > 0) {
                        nanos = changed.awaitNanos(nanos);
                    } else {
                        waiters.remove(me);
                        return null;
                    }
                }
            } catch (InterruptedException ie) {
                if (!me.matched) {
                    waiters.remove(me);
                    throw ie;
                }
                Thread.currentThread().interrupt();
            }
            return e != null ? e : me.received;
        } finally {
            lock.unlock();
        }
    }

    public void put(E e) throws InterruptedException {
        if (e == null) {
            throw new NullPointerException();
        }
        transfer(e, false, 0L);
    }

    public boolean offer(E e, long timeout, TimeUnit unit) throws InterruptedException {
        if (e == null) {
            throw new NullPointerException();
        }
        return transfer(e, true, unit.toNanos(timeout)) != null;
    }

    public boolean offer(E e) {
        if (e == null) {
            throw new NullPointerException();
        }
        try {
            return transfer(e, true, 0L) != null;
        } catch (InterruptedException ie) {
            Thread.currentThread().interrupt();
            return false;
        }
    }

    @SuppressWarnings("unchecked")
    public E take() throws InterruptedException {
        return (E) transfer(null, false, 0L);
    }

    @SuppressWarnings("unchecked")
    public E poll(long timeout, TimeUnit unit) throws InterruptedException {
        return (E) transfer(null, true, unit.toNanos(timeout));
    }

    @SuppressWarnings("unchecked")
    public E poll() {
        try {
            return (E) transfer(null, true, 0L);
        } catch (InterruptedException ie) {
            Thread.currentThread().interrupt();
            return null;
        }
    }

    public boolean isEmpty() {
        return true;
    }

    public int size() {
        return 0;
    }

    public int remainingCapacity() {
        return 0;
    }

    public void clear() {
    }

    public boolean contains(Object o) {
        return false;
    }

    public boolean remove(Object o) {
        return false;
    }

    public boolean containsAll(Collection<?> c) {
        return c.isEmpty();
    }

    public boolean removeAll(Collection<?> c) {
        return false;
    }

    public boolean retainAll(Collection<?> c) {
        return false;
    }

    public E peek() {
        return null;
    }

    public Iterator<E> iterator() {
        return Collections.<E>emptyList().iterator();
    }

    public Object[] toArray() {
        return new Object[0];
    }

    public <T> T[] toArray(T[] a) {
        if (a.length > 0) {
            a[0] = null;
        }
        return a;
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
        int n = 0;
        E e;
        while (n < maxElements && (e = poll()) != null) {
            c.add(e);
            n++;
        }
        return n;
    }
}
