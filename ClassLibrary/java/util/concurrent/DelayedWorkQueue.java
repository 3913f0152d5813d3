package java.util.concurrent;

import java.util.AbstractQueue;
import java.util.Collection;
import java.util.Iterator;

/**
 * The work queue of a scheduled pool: its tasks in the order of their times, and a task
 * can be taken only once its delay has passed. Iteration sees a snapshot. The tasks are
 * kept in a DelayQueue; this class only presents them as the Runnables a pool takes.
 */
final class DelayedWorkQueue extends AbstractQueue<Runnable> implements BlockingQueue<Runnable> {
    private final DelayQueue<Delayed> q = new DelayQueue<Delayed>();

    public boolean offer(Runnable r) {
        if (r == null) {
            throw new NullPointerException();
        }
        return q.offer((Delayed) r);
    }

    public void put(Runnable r) {
        offer(r);
    }

    public boolean offer(Runnable r, long timeout, TimeUnit unit) {
        return offer(r);
    }

    public Runnable poll() {
        return (Runnable) q.poll();
    }

    public Runnable take() throws InterruptedException {
        return (Runnable) q.take();
    }

    public Runnable poll(long timeout, TimeUnit unit) throws InterruptedException {
        return (Runnable) q.poll(timeout, unit);
    }

    public Runnable peek() {
        return (Runnable) q.peek();
    }

    public int size() {
        return q.size();
    }

    public int remainingCapacity() {
        return Integer.MAX_VALUE;
    }

    public boolean remove(Object o) {
        return q.remove(o);
    }

    public boolean contains(Object o) {
        return q.contains(o);
    }

    public void clear() {
        q.clear();
    }

    public Object[] toArray() {
        return q.toArray();
    }

    public <T> T[] toArray(T[] a) {
        return q.toArray(a);
    }

    /** Moves the tasks whose time has come. */
    public int drainTo(Collection<? super Runnable> c) {
        return drainTo(c, Integer.MAX_VALUE);
    }

    @SuppressWarnings("unchecked")
    public int drainTo(Collection<? super Runnable> c, int maxElements) {
        if (c == this) {
            throw new IllegalArgumentException();
        }
        // Every element was offered as a Runnable, so the collection receives only those.
        return q.drainTo((Collection<? super Delayed>) (Collection<?>) c, maxElements);
    }

    @SuppressWarnings("unchecked")
    public Iterator<Runnable> iterator() {
        // Every element is a Runnable; removing through the iterator removes from the queue.
        return (Iterator<Runnable>) (Iterator<?>) q.iterator();
    }
}
