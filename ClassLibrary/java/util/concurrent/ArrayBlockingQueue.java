package java.util.concurrent;

import java.util.ArrayDeque;
import java.util.Collection;

/** A bounded blocking queue of fixed capacity, first in first out; optionally fair to waiters. */
public class ArrayBlockingQueue<E> extends LockedQueue<E> {
    private static final long serialVersionUID = -817911632652898426L;

    public ArrayBlockingQueue(int capacity) {
        this(capacity, false);
    }

    public ArrayBlockingQueue(int capacity, boolean fair) {
        super(new ArrayDeque<E>(Math.max(capacity, 1)), capacity, fair);
    }

    public ArrayBlockingQueue(int capacity, boolean fair, Collection<? extends E> c) {
        this(capacity, fair);
        if (c.size() > capacity) {
            throw new IllegalArgumentException();
        }
        addInitial(c);
    }
}
