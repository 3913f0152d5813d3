package java.util.concurrent;

import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * A pairing point: each thread that arrives gives an object and receives the object of its
 * partner. The first of a pair waits in the slot; the second takes it and completes it.
 */
public class Exchanger<V> {
    private static final class Slot {
        final Object item;
        Object reply;
        boolean done;

        Slot(Object item) {
            this.item = item;
        }
    }

    private final ReentrantLock lock = new ReentrantLock();
    private final Condition paired = lock.newCondition();
    private Slot waiting;

    public Exchanger() {
    }

    public V exchange(V x) throws InterruptedException {
        try {
            return exchange(x, false, 0L);
        } catch (TimeoutException e) {
            throw new Error(e);
        }
    }

    public V exchange(V x, long timeout, TimeUnit unit) throws InterruptedException, TimeoutException {
        return exchange(x, true, unit.toNanos(timeout));
    }

    @SuppressWarnings("unchecked")
    private V exchange(V x, boolean timed, long nanos) throws InterruptedException, TimeoutException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        lock.lock();
        try {
            Slot other = waiting;
            if (other != null) {
                waiting = null;
                other.reply = x;
                other.done = true;
                paired.signalAll();
                return (V) other.item;
            }
            Slot mine = new Slot(x);
            waiting = mine;
            try {
                while (!mine.done) {
                    if (!timed) {
                        paired.await();
                    } else {
                        if (nanos <= 0L) {
                            throw new TimeoutException();
                        }
                        nanos = paired.awaitNanos(nanos);
                    }
                }
            } catch (InterruptedException e) {
                if (mine.done) {
                    Thread.currentThread().interrupt();
                } else {
                    throw e;
                }
            } finally {
                if (!mine.done && waiting == mine) {
                    waiting = null;
                }
            }
            return (V) mine.reply;
        } finally {
            lock.unlock();
        }
    }
}
