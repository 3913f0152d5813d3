package java.util.concurrent.locks;

import java.util.ArrayList;
import java.util.Collection;

/**
 * The waiters of one condition, shared by the conditions of the int and the long state
 * synchronizers. A waiter parks until signalled, interrupted or out of time; a waiter that
 * gives up unlinks itself before any signal can choose it, so a signal never goes to a
 * waiter that is leaving. The links are changed under the monitor of the synchronizer's
 * acquire queue, passed in as guard; the links are transient, so a condition comes back
 * from a stream with no waiters.
 */
final class ConditionQueue implements java.io.Serializable {
    private static final long serialVersionUID = 1173984872572414697L;

    private transient WaitNode first;
    private transient WaitNode last;

    /** Queues the current thread; the caller has checked that it holds the synchronizer. */
    WaitNode addWaiter(WaitQueue guard) {
        WaitNode node = new WaitNode(Thread.currentThread(), false, WaitNode.CONDITION);
        synchronized (guard) {
            node.prev = last;
            if (last == null) {
                first = node;
            } else {
                last.next = node;
            }
            last = node;
        }
        return node;
    }

    private void unlink(WaitNode node) {
        if (node.prev == null) {
            first = node.next;
        } else {
            node.prev.next = node.next;
        }
        if (node.next == null) {
            last = node.prev;
        } else {
            node.next.prev = node.prev;
        }
        node.prev = null;
        node.next = null;
    }

    /** Leaves the queue unless a signal came first; true when it left. */
    private boolean giveUp(WaitQueue guard, WaitNode node) {
        synchronized (guard) {
            if (node.status != WaitNode.CONDITION) {
                return false;
            }
            unlink(node);
            node.status = WaitNode.CANCELLED;
            return true;
        }
    }

    /**
     * Waits for a signal. Returns -1 when interrupted before any signal (the caller
     * throws), 1 when interrupted after it (the caller sets the interruption again), 0
     * otherwise. With timed, a wait that runs out of time returns 0 and leaves the node
     * CANCELLED.
     */
    int block(WaitQueue guard, Object blocker, WaitNode node, boolean interruptible, boolean timed,
            long deadline) {
        boolean interrupted = false;
        while (node.status == WaitNode.CONDITION) {
            if (timed) {
                long left = deadline - System.nanoTime();
                if (left <= 0) {
                    if (giveUp(guard, node)) {
                        break;
                    }
                    continue;
                }
                LockSupport.parkNanos(blocker, left);
            } else {
                LockSupport.park(blocker);
            }
            if (Thread.interrupted()) {
                if (interruptible && giveUp(guard, node)) {
                    return -1;
                }
                interrupted = true;
            }
        }
        return interrupted ? 1 : 0;
    }

    /**
     * Ends an interruptible wait once the state is reacquired: throws when the wait was
     * interrupted before any signal, and sets the interruption again when it came later.
     */
    static void finish(boolean reacquireInterrupted, int mode) throws InterruptedException {
        if (mode == -1) {
            throw new InterruptedException();
        }
        if (reacquireInterrupted || mode == 1) {
            Thread.currentThread().interrupt();
        }
    }

    /** What a timed wait that ended at node returns as the time left. */
    static long nanosLeft(WaitNode node, long deadline) {
        long left = deadline - System.nanoTime();
        if (node.status == WaitNode.CANCELLED) {
            return left > 0 ? 0 : left;
        }
        return left > 0 ? left : 1;
    }

    void signal(WaitQueue guard) {
        WaitNode node;
        synchronized (guard) {
            node = first;
            if (node != null) {
                unlink(node);
                node.status = WaitNode.SIGNALLED;
            }
        }
        if (node != null) {
            LockSupport.unpark(node.thread);
        }
    }

    void signalAll(WaitQueue guard) {
        WaitNode node;
        synchronized (guard) {
            node = first;
            first = null;
            last = null;
            for (WaitNode n = node; n != null; n = n.next) {
                n.status = WaitNode.SIGNALLED;
            }
        }
        while (node != null) {
            WaitNode next = node.next;
            node.prev = null;
            node.next = null;
            LockSupport.unpark(node.thread);
            node = next;
        }
    }

    boolean hasWaiters(WaitQueue guard) {
        synchronized (guard) {
            return first != null;
        }
    }

    int length(WaitQueue guard) {
        int n = 0;
        synchronized (guard) {
            for (WaitNode w = first; w != null; w = w.next) {
                n++;
            }
        }
        return n;
    }

    Collection<Thread> threads(WaitQueue guard) {
        ArrayList<Thread> list = new ArrayList<Thread>();
        synchronized (guard) {
            for (WaitNode w = first; w != null; w = w.next) {
                list.add(w.thread);
            }
        }
        return list;
    }
}
