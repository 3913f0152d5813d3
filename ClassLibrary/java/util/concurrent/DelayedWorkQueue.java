package java.util.concurrent;

import java.util.AbstractQueue;
import java.util.Collection;
import java.util.Iterator;
import java.util.PriorityQueue;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * The work queue of a scheduled pool: its tasks in the order of their times, and a task
 * can be taken only once its delay has passed. Iteration sees a snapshot.
 */
final class DelayedWorkQueue extends AbstractQueue<Runnable> implements BlockingQueue<Runnable> {
    private final PriorityQueue<Delayed> q = new PriorityQueue<Delayed>();
    private final ReentrantLock lock = new ReentrantLock();
    private final Condition available = lock.newCondition();

    public boolean offer(Runnable r) {
        if (r == null) {
            throw new NullPointerException();
        }
        lock.lock();
        try {
            q.offer((Delayed) r);
            available.signalAll();
            return true;
        } finally {
            lock.unlock();
        }
    }

    public void put(Runnable r) {
        offer(r);
    }

    public boolean offer(Runnable r, long timeout, TimeUnit unit) {
        return offer(r);
    }

    /** The head when its delay has passed; holds the lock. */
    private Runnable ready() {
        Delayed head = q.peek();
        if (head == null || head.getDelay(TimeUnit.NANOSECONDS) > 0) {
            return null;
        }
        q.poll();
        if (!q.isEmpty()) {
            available.signalAll();
        }
        return (Runnable) head;
    }

    public Runnable poll() {
        lock.lock();
        try {
            return ready();
        } finally {
            lock.unlock();
        }
    }

    public Runnable take() throws InterruptedException {
        lock.lockInterruptibly();
        try {
            for (;;) {
                Delayed head = q.peek();
                if (head == null) {
                    available.await();
                    continue;
                }
                long delay = head.getDelay(TimeUnit.NANOSECONDS);
                if (delay <= 0) {
                    return ready();
                }
                available.awaitNanos(delay);
            }
        } finally {
            lock.unlock();
        }
    }

    public Runnable poll(long timeout, TimeUnit unit) throws InterruptedException {
        long nanos = unit.toNanos(timeout);
        lock.lockInterruptibly();
        try {
            for (;;) {
                Delayed head = q.peek();
                long wait = nanos;
                if (head != null) {
                    long delay = head.getDelay(TimeUnit.NANOSECONDS);
                    if (delay <= 0) {
                        return ready();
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

    public Runnable peek() {
        lock.lock();
        try {
            return (Runnable) q.peek();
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

    public boolean isEmpty() {
        return size() == 0;
    }

    public int remainingCapacity() {
        return Integer.MAX_VALUE;
    }

    public boolean remove(Object o) {
        lock.lock();
        try {
            return q.remove(o);
        } finally {
            lock.unlock();
        }
    }

    public boolean contains(Object o) {
        lock.lock();
        try {
            return q.contains(o);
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

    /** Moves the tasks whose time has come. */
    public int drainTo(Collection<? super Runnable> c) {
        return drainTo(c, Integer.MAX_VALUE);
    }

    public int drainTo(Collection<? super Runnable> c, int maxElements) {
        if (c == null) {
            throw new NullPointerException();
        }
        if (c == this) {
            throw new IllegalArgumentException();
        }
        lock.lock();
        try {
            int n = 0;
            Runnable r;
            while (n < maxElements && (r = ready()) != null) {
                c.add(r);
                n++;
            }
            return n;
        } finally {
            lock.unlock();
        }
    }

    public Iterator<Runnable> iterator() {
        final Object[] snapshot = toArray();
        return new Iterator<Runnable>() {
            private int next;
            private int last = -1;

            public boolean hasNext() {
                return next < snapshot.length;
            }

            public Runnable next() {
                if (next >= snapshot.length) {
                    throw new java.util.NoSuchElementException();
                }
                last = next++;
                return (Runnable) snapshot[last];
            }

            public void remove() {
                if (last < 0) {
                    throw new IllegalStateException();
                }
                DelayedWorkQueue.this.remove(snapshot[last]);
                last = -1;
            }
        };
    }
}
