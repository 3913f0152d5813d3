package java.util.concurrent;

import java.util.concurrent.locks.AbstractQueuedSynchronizer;

/**
 * A computation whose result can be waited for: runs once, then holds its value, its
 * exception or its cancellation, and get reports that to every caller.
 */
public class FutureTask<V> implements RunnableFuture<V> {
    private static final int READY = 0;
    private static final int RUNNING = 1;
    private static final int RAN = 2;
    private static final int CANCELLED = 4;

    /** The state; waiters for the end wait in shared mode until it is RAN or CANCELLED. */
    private final class Sync extends AbstractQueuedSynchronizer {
        private static final long serialVersionUID = -7828117401763700385L;

        protected int tryAcquireShared(int unused) {
            return ended(getState()) ? 1 : -1;
        }

        protected boolean tryReleaseShared(int unused) {
            runner = null;
            return true;
        }

        int state() {
            return getState();
        }

        boolean move(int from, int to) {
            return compareAndSetState(from, to);
        }
    }

    private final Sync sync = new Sync();
    private final Callable<V> callable;
    private V result;
    private Throwable exception;
    private volatile Thread runner;

    public FutureTask(Callable<V> callable) {
        if (callable == null) {
            throw new NullPointerException();
        }
        this.callable = callable;
    }

    public FutureTask(Runnable runnable, V result) {
        this(Executors.callable(runnable, result));
    }

    private static boolean ended(int s) {
        return (s & (RAN | CANCELLED)) != 0;
    }

    public boolean isCancelled() {
        return sync.state() == CANCELLED;
    }

    public boolean isDone() {
        return ended(sync.state());
    }

    public boolean cancel(boolean mayInterruptIfRunning) {
        for (;;) {
            int s = sync.state();
            if (ended(s)) {
                return false;
            }
            if (sync.move(s, CANCELLED)) {
                break;
            }
        }
        if (mayInterruptIfRunning) {
            Thread r = runner;
            if (r != null) {
                r.interrupt();
            }
        }
        sync.releaseShared(0);
        done();
        return true;
    }

    public V get() throws InterruptedException, ExecutionException {
        sync.acquireSharedInterruptibly(0);
        return report();
    }

    public V get(long timeout, TimeUnit unit) throws InterruptedException, ExecutionException, TimeoutException {
        if (!sync.tryAcquireSharedNanos(0, unit.toNanos(timeout))) {
            throw new TimeoutException();
        }
        return report();
    }

    private V report() throws ExecutionException {
        if (sync.state() == CANCELLED) {
            throw new CancellationException();
        }
        if (exception != null) {
            throw new ExecutionException(exception);
        }
        return result;
    }

    /** Called once when the task ends in any way; for subclasses. */
    protected void done() {
    }

    protected void set(V v) {
        finish(v, null);
    }

    protected void setException(Throwable t) {
        finish(null, t);
    }

    private void finish(V v, Throwable t) {
        for (;;) {
            int s = sync.state();
            if (s == RAN) {
                return;
            }
            if (s == CANCELLED) {
                // Let waiters go even when a cancel raced with the end of the run.
                sync.releaseShared(0);
                return;
            }
            result = v;
            exception = t;
            if (sync.move(s, RAN)) {
                sync.releaseShared(0);
                done();
                return;
            }
        }
    }

    public void run() {
        if (!sync.move(READY, RUNNING)) {
            return;
        }
        runner = Thread.currentThread();
        if (sync.state() != RUNNING) {
            sync.releaseShared(0);
            return;
        }
        V v;
        try {
            v = callable.call();
        } catch (Throwable t) {
            setException(t);
            return;
        }
        set(v);
    }

    /** Runs without setting a result and makes the task ready again; false when it ended. */
    protected boolean runAndReset() {
        if (!sync.move(READY, RUNNING)) {
            return false;
        }
        runner = Thread.currentThread();
        try {
            if (sync.state() != RUNNING) {
                return false;
            }
            callable.call();
            runner = null;
            return sync.move(RUNNING, READY);
        } catch (Throwable t) {
            setException(t);
            return false;
        }
    }
}
