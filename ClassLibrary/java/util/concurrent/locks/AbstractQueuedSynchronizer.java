package java.util.concurrent.locks;

import java.util.ArrayList;
import java.util.Collection;
import java.util.Date;
import java.util.concurrent.TimeUnit;
import sun.misc.Unsafe;

/**
 * The engine under the locks and synchronizers: an int state changed by compare-and-set,
 * and a first-in first-out queue of the threads that wait for it, which park until a
 * release wakes them. Subclasses say what acquiring and releasing mean by overriding
 * tryAcquire and tryRelease (exclusive mode) or tryAcquireShared and tryReleaseShared.
 */
public abstract class AbstractQueuedSynchronizer extends AbstractOwnableSynchronizer
        implements java.io.Serializable {
    private static final long serialVersionUID = 7373984972572414691L;

    private static final Unsafe unsafe = Unsafe.getUnsafe();
    private static final long stateOffset = offset("state");
    private static final long queueOffset = offset("queue");

    /** Outcomes of a wait for the state. */
    private static final int ACQUIRED = 0;
    private static final int TIMED_OUT = 1;
    private static final int INTERRUPTED = 2;

    private volatile int state;
    /** Made on the first contention; also guards the condition queues. */
    private transient volatile WaitQueue queue;

    private static long offset(String name) {
        try {
            return unsafe.objectFieldOffset(AbstractQueuedSynchronizer.class.getDeclaredField(name));
        } catch (NoSuchFieldException e) {
            throw new Error(e);
        }
    }

    protected AbstractQueuedSynchronizer() {
    }

    protected final int getState() {
        return state;
    }

    protected final void setState(int newState) {
        state = newState;
    }

    protected final boolean compareAndSetState(int expect, int update) {
        return unsafe.compareAndSwapInt(this, stateOffset, expect, update);
    }

    protected boolean tryAcquire(int arg) {
        throw new UnsupportedOperationException();
    }

    protected boolean tryRelease(int arg) {
        throw new UnsupportedOperationException();
    }

    protected int tryAcquireShared(int arg) {
        throw new UnsupportedOperationException();
    }

    protected boolean tryReleaseShared(int arg) {
        throw new UnsupportedOperationException();
    }

    protected boolean isHeldExclusively() {
        throw new UnsupportedOperationException();
    }

    WaitQueue queue() {
        WaitQueue q = queue;
        if (q == null) {
            unsafe.compareAndSwapObject(this, queueOffset, null, new WaitQueue());
            q = queue;
        }
        return q;
    }

    private boolean attempt(int arg, boolean shared) {
        return shared ? tryAcquireShared(arg) >= 0 : tryAcquire(arg);
    }

    /**
     * Waits in the queue until this thread, first in it, acquires. An interruption ends the
     * wait only when interruptible; otherwise it is remembered and set again on return.
     * A zero or negative time-out with timed set fails at once after one attempt.
     */
    private int waitFor(int arg, boolean shared, boolean interruptible, boolean timed, long nanos) {
        WaitQueue q = queue();
        WaitNode node = new WaitNode(Thread.currentThread(), shared, WaitNode.QUEUED);
        long deadline = timed ? System.nanoTime() + nanos : 0L;
        boolean interrupted = false;
        int outcome = TIMED_OUT;
        q.enqueue(node);
        try {
            for (;;) {
                if (q.isFirst(node) && attempt(arg, shared)) {
                    outcome = ACQUIRED;
                    break;
                }
                if (timed) {
                    long left = deadline - System.nanoTime();
                    if (left <= 0) {
                        break;
                    }
                    LockSupport.parkNanos(this, left);
                } else {
                    LockSupport.park(this);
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
            boolean wasFirst = q.remove(node);
            if (wasFirst && (outcome != ACQUIRED || shared)) {
                // A release may have been meant for this node, or a shared acquire may
                // leave room for the next waiter as well.
                q.wakeFirst();
            }
        }
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
        return outcome;
    }

    public final void acquire(int arg) {
        if (!tryAcquire(arg)) {
            waitFor(arg, false, false, false, 0L);
        }
    }

    public final void acquireInterruptibly(int arg) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (!tryAcquire(arg) && waitFor(arg, false, true, false, 0L) == INTERRUPTED) {
            throw new InterruptedException();
        }
    }

    public final boolean tryAcquireNanos(int arg, long nanosTimeout) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (tryAcquire(arg)) {
            return true;
        }
        return acquired(waitFor(arg, false, true, true, nanosTimeout));
    }

    public final boolean release(int arg) {
        if (tryRelease(arg)) {
            WaitQueue q = queue;
            if (q != null) {
                q.wakeFirst();
            }
            return true;
        }
        return false;
    }

    public final void acquireShared(int arg) {
        if (tryAcquireShared(arg) < 0) {
            waitFor(arg, true, false, false, 0L);
        }
    }

    public final void acquireSharedInterruptibly(int arg) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (tryAcquireShared(arg) < 0 && waitFor(arg, true, true, false, 0L) == INTERRUPTED) {
            throw new InterruptedException();
        }
    }

    public final boolean tryAcquireSharedNanos(int arg, long nanosTimeout) throws InterruptedException {
        if (Thread.interrupted()) {
            throw new InterruptedException();
        }
        if (tryAcquireShared(arg) >= 0) {
            return true;
        }
        return acquired(waitFor(arg, true, true, true, nanosTimeout));
    }

    private static boolean acquired(int outcome) throws InterruptedException {
        if (outcome == INTERRUPTED) {
            throw new InterruptedException();
        }
        return outcome == ACQUIRED;
    }

    public final boolean releaseShared(int arg) {
        if (tryReleaseShared(arg)) {
            WaitQueue q = queue;
            if (q != null) {
                q.wakeFirst();
            }
            return true;
        }
        return false;
    }

    public final boolean hasQueuedThreads() {
        WaitQueue q = queue;
        return q != null && !q.isEmpty();
    }

    public final boolean hasContended() {
        return queue != null;
    }

    public final Thread getFirstQueuedThread() {
        WaitQueue q = queue;
        WaitNode first = q == null ? null : q.first();
        return first == null ? null : first.thread;
    }

    /** Whether the first queued thread waits in exclusive mode (readers give way to it). */
    final boolean firstQueuedIsExclusive() {
        WaitQueue q = queue;
        WaitNode first = q == null ? null : q.first();
        return first != null && !first.shared;
    }

    /** Whether a thread other than the caller is queued first (fair acquiring waits for it). */
    final boolean othersQueuedFirst() {
        WaitQueue q = queue;
        WaitNode first = q == null ? null : q.first();
        return first != null && first.thread != Thread.currentThread();
    }

    public final boolean isQueued(Thread thread) {
        if (thread == null) {
            throw new NullPointerException();
        }
        WaitQueue q = queue;
        return q != null && q.contains(thread);
    }

    public final int getQueueLength() {
        WaitQueue q = queue;
        return q == null ? 0 : q.length();
    }

    public final Collection<Thread> getQueuedThreads() {
        return threads(true, false);
    }

    public final Collection<Thread> getExclusiveQueuedThreads() {
        return threads(false, false);
    }

    public final Collection<Thread> getSharedQueuedThreads() {
        return threads(false, true);
    }

    private Collection<Thread> threads(boolean all, boolean shared) {
        WaitQueue q = queue;
        return q == null ? new ArrayList<Thread>() : q.threads(all, shared);
    }

    public String toString() {
        return super.toString() + "[State = " + getState() + ", "
                + (hasQueuedThreads() ? "non" : "") + "empty queue]";
    }

    public final boolean owns(ConditionObject condition) {
        if (condition == null) {
            throw new NullPointerException();
        }
        return condition.owner() == this;
    }

    public final boolean hasWaiters(ConditionObject condition) {
        checkOwner(condition);
        return condition.hasWaiters();
    }

    public final int getWaitQueueLength(ConditionObject condition) {
        checkOwner(condition);
        return condition.getWaitQueueLength();
    }

    public final Collection<Thread> getWaitingThreads(ConditionObject condition) {
        checkOwner(condition);
        return condition.getWaitingThreads();
    }

    private void checkOwner(ConditionObject condition) {
        if (!owns(condition)) {
            throw new IllegalArgumentException("Not owner");
        }
    }

    /** Releases the whole state for a condition wait; the state to reacquire afterwards. */
    private int releaseAll() {
        int saved = getState();
        if (!release(saved)) {
            throw new IllegalMonitorStateException();
        }
        return saved;
    }

    /** Reacquires after a condition wait; true when an interruption came meanwhile. */
    private boolean reacquire(int saved) {
        if (!tryAcquire(saved)) {
            waitFor(saved, false, false, false, 0L);
        }
        return Thread.interrupted();
    }

    /**
     * A condition of an exclusively held synchronizer. A waiter releases the whole state,
     * parks until signalled, interrupted or out of time, and then reacquires the state it
     * held. When the signal came before the interruption, the interruption is set again
     * instead of being thrown; a waiter that gives up unlinks itself before any signal can
     * choose it, so a signal never goes to a waiter that is leaving.
     */
    public class ConditionObject implements Condition, java.io.Serializable {
        private static final long serialVersionUID = 1173984872572414699L;

        private transient WaitNode first;
        private transient WaitNode last;

        public ConditionObject() {
        }

        final AbstractQueuedSynchronizer owner() {
            return AbstractQueuedSynchronizer.this;
        }

        private WaitNode addWaiter() {
            if (!isHeldExclusively()) {
                throw new IllegalMonitorStateException();
            }
            WaitNode node = new WaitNode(Thread.currentThread(), false, WaitNode.CONDITION);
            synchronized (queue()) {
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
        private boolean giveUp(WaitNode node) {
            synchronized (queue()) {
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
        private int block(WaitNode node, boolean interruptible, boolean timed, long deadline) {
            boolean interrupted = false;
            while (node.status == WaitNode.CONDITION) {
                if (timed) {
                    long left = deadline - System.nanoTime();
                    if (left <= 0) {
                        if (giveUp(node)) {
                            break;
                        }
                        continue;
                    }
                    LockSupport.parkNanos(this, left);
                } else {
                    LockSupport.park(this);
                }
                if (Thread.interrupted()) {
                    if (interruptible && giveUp(node)) {
                        return -1;
                    }
                    interrupted = true;
                }
            }
            return interrupted ? 1 : 0;
        }

        private boolean finish(int saved, int mode, boolean interruptible) throws InterruptedException {
            boolean interrupted = reacquire(saved) || mode == 1;
            if (mode == -1 && interruptible) {
                throw new InterruptedException();
            }
            if (interrupted) {
                Thread.currentThread().interrupt();
            }
            return true;
        }

        public final void await() throws InterruptedException {
            if (Thread.interrupted()) {
                throw new InterruptedException();
            }
            WaitNode node = addWaiter();
            int saved = releaseAll();
            int mode = block(node, true, false, 0L);
            finish(saved, mode, true);
        }

        public final void awaitUninterruptibly() {
            WaitNode node = addWaiter();
            int saved = releaseAll();
            int mode = block(node, false, false, 0L);
            boolean interrupted = reacquire(saved) || mode != 0;
            if (interrupted) {
                Thread.currentThread().interrupt();
            }
        }

        public final long awaitNanos(long nanosTimeout) throws InterruptedException {
            if (Thread.interrupted()) {
                throw new InterruptedException();
            }
            long deadline = System.nanoTime() + nanosTimeout;
            WaitNode node = addWaiter();
            int saved = releaseAll();
            int mode = block(node, true, true, deadline);
            finish(saved, mode, true);
            long left = deadline - System.nanoTime();
            if (node.status == WaitNode.CANCELLED) {
                return left > 0 ? 0 : left;
            }
            return left > 0 ? left : 1;
        }

        public final boolean awaitUntil(Date deadline) throws InterruptedException {
            if (deadline == null) {
                throw new NullPointerException();
            }
            long millis = deadline.getTime() - System.currentTimeMillis();
            return await(millis, TimeUnit.MILLISECONDS);
        }

        public final boolean await(long time, TimeUnit unit) throws InterruptedException {
            if (unit == null) {
                throw new NullPointerException();
            }
            if (Thread.interrupted()) {
                throw new InterruptedException();
            }
            long deadline = System.nanoTime() + unit.toNanos(time);
            WaitNode node = addWaiter();
            int saved = releaseAll();
            int mode = block(node, true, true, deadline);
            finish(saved, mode, true);
            return node.status != WaitNode.CANCELLED;
        }

        public final void signal() {
            if (!isHeldExclusively()) {
                throw new IllegalMonitorStateException();
            }
            WaitNode node;
            synchronized (queue()) {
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

        public final void signalAll() {
            if (!isHeldExclusively()) {
                throw new IllegalMonitorStateException();
            }
            WaitNode node;
            synchronized (queue()) {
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

        protected final boolean hasWaiters() {
            if (!isHeldExclusively()) {
                throw new IllegalMonitorStateException();
            }
            synchronized (queue()) {
                return first != null;
            }
        }

        protected final int getWaitQueueLength() {
            if (!isHeldExclusively()) {
                throw new IllegalMonitorStateException();
            }
            int n = 0;
            synchronized (queue()) {
                for (WaitNode w = first; w != null; w = w.next) {
                    n++;
                }
            }
            return n;
        }

        protected final Collection<Thread> getWaitingThreads() {
            if (!isHeldExclusively()) {
                throw new IllegalMonitorStateException();
            }
            ArrayList<Thread> list = new ArrayList<Thread>();
            synchronized (queue()) {
                for (WaitNode w = first; w != null; w = w.next) {
                    list.add(w.thread);
                }
            }
            return list;
        }
    }
}
