package java.util.concurrent;

import java.util.ArrayDeque;
import java.util.Collection;

/** A blocking queue, first in first out, bounded by an optional capacity. */
public class LinkedBlockingQueue<E> extends LockedQueue<E> {
    private static final long serialVersionUID = -6903933977591709194L;

    public LinkedBlockingQueue() {
        this(Integer.MAX_VALUE);
    }

    public LinkedBlockingQueue(int capacity) {
        super(new ArrayDeque<E>(), capacity, false);
    }

    public LinkedBlockingQueue(Collection<? extends E> c) {
        this(Integer.MAX_VALUE);
        addInitial(c);
    }
}
