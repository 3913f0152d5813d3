package java.util.concurrent.locks;

import java.util.ArrayList;
import java.util.Collection;

/**
 * The acquire queue of a synchronizer: waiting threads in arrival order. Only the first
 * node tries to acquire; the thread that releases, the first waiter that gives up and a
 * shared waiter that succeeds wake whichever node is first then. Since a wake-up is a
 * parking permit, one that comes before the waiter parks is not lost. All links are
 * changed under this object's monitor; head is volatile so that a waiter can see whether
 * it is first without taking the monitor.
 */
final class WaitQueue {
    private volatile WaitNode head;
    private WaitNode tail;
    private int length;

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
