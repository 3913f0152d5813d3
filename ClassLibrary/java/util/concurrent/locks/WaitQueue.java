package java.util.concurrent.locks;

import java.util.ArrayList;
import java.util.Collection;

/**
 * The acquire queue of a synchronizer and the waiting done in it, shared by the int and
 * the long state synchronizers: waiting threads in arrival order. Only the first
 * node tries to acquire; the thread that releases, the first waiter that gives up and a
 * shared waiter that succeeds wake whichever node is first then. Since a wake-up is a
 * parking permit, one that comes before the waiter parks is not lost. All links are
 * changed under this object's monitor; head is volatile so that a waiter can see whether
 * it is first without taking the monitor.
 */
abstract class WaitQueue {
    /** Outcomes of a wait for the state. */
    static final int ACQUIRED = 0;
    static final int TIMED_OUT = 1;
    static final int INTERRUPTED = 2;

    /** The synchronizer, named as the parked threads' blocker. */
    private final Object blocker;
    private volatile WaitNode head;
    private WaitNode tail;
    private int length;

    WaitQueue(Object blocker) {
        this.blocker = blocker;
    }

    /**
     * One try of the synchronizer's tryAcquire, or of tryAcquireShared succeeding, with the
     * argument the waiter passed (an int synchronizer's argument always fits an int).
     */
    abstract boolean attempt(long arg, boolean shared);

    /**
     * Waits in the queue until this thread, first in it, acquires. An interruption ends the
     * wait only when interruptible; otherwise it is remembered and set again on return.
     * A zero or negative time-out with timed set fails at once after one attempt.
     */
    final int waitFor(long arg, boolean shared, boolean interruptible, boolean timed, long nanos) {
        WaitNode node = new WaitNode(Thread.currentThread(), shared, WaitNode.QUEUED);
        long deadline = timed ? System.nanoTime() + nanos : 0L;
        boolean interrupted = false;
        int outcome = TIMED_OUT;
        enqueue(node);
        try {
            for (;;) {
                if (isFirst(node) && attempt(arg, shared)) {
                    outcome = ACQUIRED;
                    break;
                }
                if (timed) {
                    long left = deadline - System.nanoTime();
                    if (left <= 0) {
                        break;
                    }
                    LockSupport.parkNanos(blocker, left);
                } else {
                    LockSupport.park(blocker);
                }
                if (Thread.interrupted()) {
                    if (interruptible) {
                        outcome = INTERRUPTED;
                        break;
                    }
                    interrupted = true;
                }
            }
        } finally {
            // Also reached when a try method throws: the node must not stay queued.
            boolean wasFirst = remove(node);
            if (wasFirst && (outcome != ACQUIRED || shared)) {
                // A release may have been meant for this node, or a shared acquire may
                // leave room for the next waiter as well.
                wakeFirst();
            }
        }
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
        return outcome;
    }

    /** The result of a timed wait: whether it acquired; throws when it was interrupted. */
    static boolean acquired(int outcome) throws InterruptedException {
        if (outcome == INTERRUPTED) {
            throw new InterruptedException();
        }
        return outcome == ACQUIRED;
    }

    synchronized void enqueue(WaitNode node) {
        node.prev = tail;
        node.next = null;
        if (tail == null) {
            head = node;
        } else {
            tail.next = node;
        }
        tail = node;
        length++;
    }

    boolean isFirst(WaitNode node) {
        return head == node;
    }

    boolean isEmpty() {
        return head == null;
    }

    /** Unlinks the node; returns true when it was first, so that the next one may need waking. */
    synchronized boolean remove(WaitNode node) {
        if (node.prev == null && head != node) {
            return false;
        }
        boolean wasFirst = head == node;
        if (node.prev == null) {
            head = node.next;
        } else {
            node.prev.next = node.next;
        }
        if (node.next == null) {
            tail = node.prev;
        } else {
            node.next.prev = node.prev;
        }
        node.prev = null;
        node.next = null;
        length--;
        return wasFirst;
    }

    void wakeFirst() {
        WaitNode h = head;
        if (h != null) {
            LockSupport.unpark(h.thread);
        }
    }

    synchronized WaitNode first() {
        return head;
    }

    Thread firstThread() {
        WaitNode first = first();
        return first == null ? null : first.thread;
    }

    /** Whether the first queued thread waits in exclusive mode (readers give way to it). */
    boolean firstIsExclusive() {
        WaitNode first = first();
        return first != null && !first.shared;
    }

    /** Whether a thread other than the caller is queued first (fair acquiring waits for it). */
    boolean othersFirst() {
        WaitNode first = first();
        return first != null && first.thread != Thread.currentThread();
    }

    synchronized int length() {
        return length;
    }

    synchronized boolean contains(Thread t) {
        for (WaitNode n = head; n != null; n = n.next) {
            if (n.thread == t) {
                return true;
            }
        }
        return false;
    }

    /** The threads waiting in the mode, or in either when all is set, in arrival order. */
    synchronized Collection<Thread> threads(boolean all, boolean shared) {
        ArrayList<Thread> list = new ArrayList<Thread>();
        for (WaitNode n = head; n != null; n = n.next) {
            if (all || n.shared == shared) {
                list.add(n.thread);
            }
        }
        return list;
    }
}
