package java.util.concurrent;

import java.util.List;
import java.util.concurrent.atomic.AtomicLong;

/**
 * A pool of a fixed number of threads that runs tasks after a delay, once or periodically.
 * Tasks due at the same time run in the order they were scheduled. A periodic task that
 * throws is not run again; its future holds the exception.
 */
public class ScheduledThreadPoolExecutor extends ThreadPoolExecutor implements ScheduledExecutorService {
    private static final AtomicLong sequencer = new AtomicLong(0);

    private volatile boolean continueExistingPeriodicTasksAfterShutdown;
    private volatile boolean executeExistingDelayedTasksAfterShutdown = true;

    private static long now() {
        return System.nanoTime();
    }

    private class ScheduledFutureTask<V> extends FutureTask<V> implements RunnableScheduledFuture<V> {
        private final long sequenceNumber = sequencer.getAndIncrement();
        /** When the task is due, in nanoTime. */
        private long time;
        /** 0: once; positive: at a fixed rate; negative: with a fixed delay between runs. */
        private final long period;
        /** What is queued again for the next run: this task or its decoration. */
        RunnableScheduledFuture<V> outerTask = this;

        ScheduledFutureTask(Runnable r, V result, long time, long period) {
            super(r, result);
            this.time = time;
            this.period = period;
        }

        ScheduledFutureTask(Callable<V> callable, long time) {
            super(callable);
            this.time = time;
            this.period = 0;
        }

        public long getDelay(TimeUnit unit) {
            return unit.convert(time - now(), TimeUnit.NANOSECONDS);
        }

        public int compareTo(Delayed other) {
            if (other == this) {
                return 0;
            }
            if (other instanceof ScheduledFutureTask<?>) {
                ScheduledFutureTask<?> x = (ScheduledFutureTask<?>) other;
                long diff = time - x.time;
                if (diff != 0) {
                    return diff < 0 ? -1 : 1;
                }
                return sequenceNumber < x.sequenceNumber ? -1 : 1;
            }
            long d = getDelay(TimeUnit.NANOSECONDS) - other.getDelay(TimeUnit.NANOSECONDS);
            return d == 0 ? 0 : (d < 0 ? -1 : 1);
        }

        public boolean isPeriodic() {
            return period != 0;
        }

        public void run() {
            boolean periodic = isPeriodic();
            if (!canRunNow(periodic)) {
                cancel(false);
            } else if (!periodic) {
                super.run();
            } else if (runAndReset()) {
                time = period > 0 ? time + period : now() - period;
                requeue(outerTask);
            }
        }
    }

    private boolean canRunNow(boolean periodic) {
        if (!isShutdown()) {
            return true;
        }
        if (stopped) {
            return false;
        }
        return periodic ? continueExistingPeriodicTasksAfterShutdown : executeExistingDelayedTasksAfterShutdown;
    }

    /** Set by shutdownNow: nothing runs any more, whatever the policies say. */
    private volatile boolean stopped;

    private void requeue(RunnableScheduledFuture<?> task) {
        if (canRunNow(true)) {
            getQueue().add(task);
            if (!canRunNow(true) && remove(task)) {
                task.cancel(false);
            } else {
                ensureWorker();
            }
        }
    }

    private void delayedExecute(RunnableScheduledFuture<?> task) {
        if (isShutdown()) {
            reject(task);
            return;
        }
        getQueue().add(task);
        if (isShutdown() && !canRunNow(task.isPeriodic()) && remove(task)) {
            task.cancel(false);
        } else {
            ensureWorker();
        }
    }

    public ScheduledThreadPoolExecutor(int corePoolSize) {
        super(corePoolSize, Integer.MAX_VALUE, 0, TimeUnit.NANOSECONDS, new DelayedWorkQueue());
    }

    public ScheduledThreadPoolExecutor(int corePoolSize, ThreadFactory threadFactory) {
        super(corePoolSize, Integer.MAX_VALUE, 0, TimeUnit.NANOSECONDS, new DelayedWorkQueue(), threadFactory);
    }

    public ScheduledThreadPoolExecutor(int corePoolSize, RejectedExecutionHandler handler) {
        super(corePoolSize, Integer.MAX_VALUE, 0, TimeUnit.NANOSECONDS, new DelayedWorkQueue(), handler);
    }

    public ScheduledThreadPoolExecutor(int corePoolSize, ThreadFactory threadFactory,
            RejectedExecutionHandler handler) {
        super(corePoolSize, Integer.MAX_VALUE, 0, TimeUnit.NANOSECONDS, new DelayedWorkQueue(), threadFactory,
                handler);
    }

    private static long triggerTime(long delay, TimeUnit unit) {
        long d = unit.toNanos(delay < 0 ? 0 : delay);
        long t = now();
        // Far delays saturate instead of wrapping into the past.
        return d > Long.MAX_VALUE - t ? Long.MAX_VALUE : t + d;
    }

    protected <V> RunnableScheduledFuture<V> decorateTask(Runnable runnable, RunnableScheduledFuture<V> task) {
        return task;
    }

    protected <V> RunnableScheduledFuture<V> decorateTask(Callable<V> callable, RunnableScheduledFuture<V> task) {
        return task;
    }

    public ScheduledFuture<?> schedule(Runnable command, long delay, TimeUnit unit) {
        if (command == null || unit == null) {
            throw new NullPointerException();
        }
        RunnableScheduledFuture<?> t = decorateTask(command,
                new ScheduledFutureTask<Boolean>(command, null, triggerTime(delay, unit), 0));
        delayedExecute(t);
        return t;
    }

    public <V> ScheduledFuture<V> schedule(Callable<V> callable, long delay, TimeUnit unit) {
        if (callable == null || unit == null) {
            throw new NullPointerException();
        }
        RunnableScheduledFuture<V> t = decorateTask(callable,
                new ScheduledFutureTask<V>(callable, triggerTime(delay, unit)));
        delayedExecute(t);
        return t;
    }

    public ScheduledFuture<?> scheduleAtFixedRate(Runnable command, long initialDelay, long period,
            TimeUnit unit) {
        if (command == null || unit == null) {
            throw new NullPointerException();
        }
        if (period <= 0) {
            throw new IllegalArgumentException();
        }
        return periodic(command, triggerTime(initialDelay, unit), unit.toNanos(period));
    }

    public ScheduledFuture<?> scheduleWithFixedDelay(Runnable command, long initialDelay, long delay,
            TimeUnit unit) {
        if (command == null || unit == null) {
            throw new NullPointerException();
        }
        if (delay <= 0) {
            throw new IllegalArgumentException();
        }
        return periodic(command, triggerTime(initialDelay, unit), -unit.toNanos(delay));
    }

    private ScheduledFuture<?> periodic(Runnable command, long time, long period) {
        ScheduledFutureTask<Object> sft = new ScheduledFutureTask<Object>(command, null, time, period);
        RunnableScheduledFuture<Object> t = decorateTask(command, sft);
        sft.outerTask = t;
        delayedExecute(t);
        return t;
    }

    public void execute(Runnable command) {
        schedule(command, 0, TimeUnit.NANOSECONDS);
    }

    public Future<?> submit(Runnable task) {
        return schedule(task, 0, TimeUnit.NANOSECONDS);
    }

    public <T> Future<T> submit(Runnable task, T result) {
        return schedule(Executors.callable(task, result), 0, TimeUnit.NANOSECONDS);
    }

    public <T> Future<T> submit(Callable<T> task) {
        return schedule(task, 0, TimeUnit.NANOSECONDS);
    }

    public void setContinueExistingPeriodicTasksAfterShutdownPolicy(boolean value) {
        continueExistingPeriodicTasksAfterShutdown = value;
        if (!value && isShutdown()) {
            dropTasksAfterShutdown();
        }
    }

    public boolean getContinueExistingPeriodicTasksAfterShutdownPolicy() {
        return continueExistingPeriodicTasksAfterShutdown;
    }

    public void setExecuteExistingDelayedTasksAfterShutdownPolicy(boolean value) {
        executeExistingDelayedTasksAfterShutdown = value;
        if (!value && isShutdown()) {
            dropTasksAfterShutdown();
        }
    }

    public boolean getExecuteExistingDelayedTasksAfterShutdownPolicy() {
        return executeExistingDelayedTasksAfterShutdown;
    }

    void onShutdown() {
        dropTasksAfterShutdown();
    }

    /** Cancels and removes the queued tasks that the policies do not keep, and cancelled ones. */
    private void dropTasksAfterShutdown() {
        BlockingQueue<Runnable> q = getQueue();
        for (Object o : q.toArray()) {
            if (o instanceof RunnableScheduledFuture<?>) {
                RunnableScheduledFuture<?> t = (RunnableScheduledFuture<?>) o;
                boolean keep = t.isPeriodic() ? continueExistingPeriodicTasksAfterShutdown
                        : executeExistingDelayedTasksAfterShutdown;
                if ((!keep || t.isCancelled()) && q.remove(t)) {
                    t.cancel(false);
                }
            }
        }
    }

    public List<Runnable> shutdownNow() {
        stopped = true;
        return super.shutdownNow();
    }
}
