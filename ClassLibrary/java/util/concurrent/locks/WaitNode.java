package java.util.concurrent.locks;

/**
 * One thread waiting in a synchronizer: in its acquire queue, or in one of its condition
 * queues until a signal moves it on. The links and the status are changed only under the
 * queue's guard; the status is volatile because the waiter reads it after it wakes.
 */
final class WaitNode {
    /** In a condition queue, not signalled yet. */
    static final int CONDITION = 0;
    /** In a condition queue and signalled: the waiter reacquires. */
    static final int SIGNALLED = 1;
    /** Gave up (time-out or interruption) and was unlinked. */
    static final int CANCELLED = 2;
    /** In the acquire queue. */
    static final int QUEUED = 3;

    final Thread thread;
    final boolean shared;
    volatile int status;
    WaitNode prev;
    WaitNode next;

    WaitNode(Thread thread, boolean shared, int status) {
        this.thread = thread;
        this.shared = shared;
        this.status = status;
    }
}
