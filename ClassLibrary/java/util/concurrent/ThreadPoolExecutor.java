package java.util.concurrent;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.Iterator;
import java.util.List;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * A pool of worker threads that run submitted tasks. Up to the core size, each new task
 * starts a worker; beyond it tasks are queued, and when the queue is full workers are added
 * up to the maximum size; past that the rejection handler decides. Workers above the core
 * size (and core workers too, when allowed) end after the keep-alive time without work.
 *
 * A task that throws ends its worker after afterExecute has seen the exception; the
 * exception goes to the thread's uncaught-exception handler and the pool starts a new
 * worker in its place. Tasks submitted as futures keep their exception in the future.
 */
public class ThreadPoolExecutor extends AbstractExecutorService {
    static final int RUNNING = 0;
    static final int SHUTDOWN = 1;
    static final int STOP = 2;
    static final int TERMINATED = 3;

    private final BlockingQueue<Runnable> workQueue;
    /** Guards the worker set, the sizes and the counters; signals termination. */
    private final ReentrantLock mainLock = new ReentrantLock();
    private final Condition termination = mainLock.newCondition();
    private final HashSet<Worker> workers = new HashSet<Worker>();

    private volatile int runState;
    private volatile int poolSize;
    private volatile int corePoolSize;
    private volatile int maximumPoolSize;
    private volatile long keepAliveTime;
    private volatile boolean allowCoreThreadTimeOut;
    private volatile ThreadFactory threadFactory;
    private volatile RejectedExecutionHandler handler;
    private int largestPoolSize;
    private long completedTaskCount;

    private static final RejectedExecutionHandler defaultHandler = new AbortPolicy();

    /**
     * One worker thread. It holds its run lock while it runs a task, so that the pool can
     * tell idle workers (which it may interrupt to make them look at the state again) from
     * busy ones (whose tasks must not see an interruption meant for the pool).
     */
    private final class Worker implements Runnable {
        final ReentrantLock runLock = new ReentrantLock();
        Runnable firstTask;
        Thread thread;
        volatile long completedTasks;

        Worker(Runnable firstTask) {
            this.firstTask = firstTask;
        }

        void interruptIfIdle() {
            if (runLock.tryLock()) {
                try {
                    if (thread != Thread.currentThread()) {
                        thread.interrupt();
                    }
                } finally {
                    runLock.unlock();
                }
            }
        }

        boolean isActive() {
            return runLock.isLocked();
        }

        public void run() {
            runWorker(this);
        }
    }

    public ThreadPoolExecutor(int corePoolSize, int maximumPoolSize, long keepAliveTime, TimeUnit unit,
            BlockingQueue<Runnable> workQueue) {
        this(corePoolSize, maximumPoolSize, keepAliveTime, unit, workQueue, Executors.defaultThreadFactory(),
                defaultHandler);
    }

    public ThreadPoolExecutor(int corePoolSize, int maximumPoolSize, long keepAliveTime, TimeUnit unit,
            BlockingQueue<Runnable> workQueue, ThreadFactory threadFactory) {
        this(corePoolSize, maximumPoolSize, keepAliveTime, unit, workQueue, threadFactory, defaultHandler);
    }

    public ThreadPoolExecutor(int corePoolSize, int maximumPoolSize, long keepAliveTime, TimeUnit unit,
            BlockingQueue<Runnable> workQueue, RejectedExecutionHandler handler) {
        this(corePoolSize, maximumPoolSize, keepAliveTime, unit, workQueue, Executors.defaultThreadFactory(),
                handler);
    }

    public ThreadPoolExecutor(int corePoolSize, int maximumPoolSize, long keepAliveTime, TimeUnit unit,
            BlockingQueue<Runnable> workQueue, ThreadFactory threadFactory, RejectedExecutionHandler handler) {
        if (corePoolSize < 0 || maximumPoolSize <= 0 || maximumPoolSize < corePoolSize || keepAliveTime < 0) {
            throw new IllegalArgumentException();
        }
        if (workQueue == null || threadFactory == null || handler == null) {
            throw new NullPointerException();
        }
        this.corePoolSize = corePoolSize;
        this.maximumPoolSize = maximumPoolSize;
        this.workQueue = workQueue;
        this.keepAliveTime = unit.toNanos(keepAliveTime);
        this.threadFactory = threadFactory;
        this.handler = handler;
    }

    public void execute(Runnable command) {
        if (command == null) {
            throw new NullPointerException();
        }
        boolean rejected = false;
        mainLock.lock();
        try {
            if (runState != RUNNING) {
                rejected = true;
            } else if (poolSize < corePoolSize && addWorker(command)) {
                return;
            } else if (workQueue.offer(command)) {
                if (poolSize == 0) {
                    addWorker(null);
                }
                return;
            } else if (poolSize >= maximumPoolSize || !addWorker(command)) {
                rejected = true;
            }
        } finally {
            mainLock.unlock();
        }
        if (rejected) {
            reject(command);
        }
    }

    final void reject(Runnable command) {
        handler.rejectedExecution(command, this);
    }

    /** Starts a worker; false when the factory gives no thread. Holds mainLock. */
    private boolean addWorker(Runnable firstTask) {
        Worker w = new Worker(firstTask);
        Thread t = threadFactory.newThread(w);
        if (t == null) {
            return false;
        }
        w.thread = t;
        workers.add(w);
        poolSize++;
        if (poolSize > largestPoolSize) {
            largestPoolSize = poolSize;
        }
        t.start();
        return true;
    }

    final void runWorker(Worker w) {
        Runnable task = w.firstTask;
        w.firstTask = null;
        boolean abrupt = true;
        try {
            while (task != null || (task = getTask(w)) != null) {
                w.runLock.lock();
                try {
                    // An interruption meant for an idle worker must not reach the task,
                    // while a stopping pool's must.
                    if (runState < STOP) {
                        Thread.interrupted();
                    }
                    if (runState >= STOP) {
                        w.thread.interrupt();
                    }
                    runTask(w, task);
                } finally {
                    task = null;
                    w.completedTasks++;
                    w.runLock.unlock();
                }
            }
            abrupt = false;
        } finally {
            workerDone(w, abrupt);
        }
    }

    private void runTask(Worker w, Runnable task) {
        beforeExecute(w.thread, task);
        Throwable thrown = null;
        try {
            task.run();
        } catch (RuntimeException x) {
            thrown = x;
            throw x;
        } catch (Error x) {
            thrown = x;
            throw x;
        } catch (Throwable x) {
            thrown = x;
            throw new Error(x);
        } finally {
            afterExecute(task, thrown);
        }
    }

    /** The next task for the worker, or null when it is to end (it has then left the set). */
    private Runnable getTask(Worker w) {
        boolean timedOut = false;
        for (;;) {
            int rs = runState;
            if (rs != RUNNING || timedOut || poolSize > maximumPoolSize) {
                mainLock.lock();
                try {
                    if (mayRetire(timedOut)) {
                        removeWorker(w);
                        if (runState != RUNNING) {
                            // Another worker may be waiting on a queue that is now empty.
                            interruptIdleWorkers();
                        }
                        tryTerminate();
                        return null;
                    }
                } finally {
                    mainLock.unlock();
                }
            }
            // A worker that timed out and stays all the same is the last one, kept for
            // queued tasks that are not ready yet (a delay queue's): polling again would
            // spin until they are, so it waits for the next one. remove and purge wake it
            // when they empty the queue.
            boolean kept = timedOut;
            timedOut = false;
            boolean timed = (allowCoreThreadTimeOut || poolSize > corePoolSize) && !kept;
            try {
                Runnable r = timed ? workQueue.poll(keepAliveTime, TimeUnit.NANOSECONDS) : workQueue.take();
                if (r != null) {
                    return r;
                }
                timedOut = true;
            } catch (InterruptedException retry) {
                // Look at the state again.
            }
        }
    }

    private boolean mayRetire(boolean timedOut) {
        int rs = runState;
        if (rs >= STOP || (rs == SHUTDOWN && workQueue.isEmpty()) || poolSize > maximumPoolSize) {
            return true;
        }
        return timedOut && (allowCoreThreadTimeOut || poolSize > corePoolSize)
                && (poolSize > 1 || workQueue.isEmpty());
    }

    /** Takes an ending worker out of the pool, keeping its count of tasks. Holds mainLock. */
    private void removeWorker(Worker w) {
        workers.remove(w);
        poolSize--;
        completedTaskCount += w.completedTasks;
    }

    private void workerDone(Worker w, boolean abrupt) {
        mainLock.lock();
        try {
            if (abrupt) {
                removeWorker(w);
            }
            tryTerminate();
            if (runState >= STOP) {
                return;
            }
            int min = allowCoreThreadTimeOut ? 0 : corePoolSize;
            if (min == 0 && !workQueue.isEmpty()) {
                min = 1;
            }
            if (abrupt || poolSize < min) {
                // A worker killed by its task is replaced, so the pool keeps its size.
                if (runState == RUNNING || !workQueue.isEmpty()) {
                    addWorker(null);
                }
            }
        } finally {
            mainLock.unlock();
        }
    }

    /** Ends the pool when it is shut down with nothing left to run. Holds mainLock. */
    private void tryTerminate() {
        int rs = runState;
        if (poolSize != 0 || rs == RUNNING || rs == TERMINATED || (rs == SHUTDOWN && !workQueue.isEmpty())) {
            return;
        }
        try {
            terminated();
        } finally {
            runState = TERMINATED;
            termination.signalAll();
        }
    }

    private void interruptIdleWorkers() {
        for (Worker w : workers) {
            w.interruptIfIdle();
        }
    }

    public void shutdown() {
        mainLock.lock();
        try {
            if (runState == RUNNING) {
                runState = SHUTDOWN;
            }
            onShutdown();
            interruptIdleWorkers();
            tryTerminate();
        } finally {
            mainLock.unlock();
        }
    }

    /**
     * Makes sure a worker will look at the queue, for tasks that a subclass queues itself:
     * one more core worker, or one worker at all.
     */
    final void ensureWorker() {
        mainLock.lock();
        try {
            if (runState == RUNNING && (poolSize < corePoolSize || poolSize == 0)) {
                addWorker(null);
            }
        } finally {
            mainLock.unlock();
        }
    }

    /** What a subclass does with its queue at shutdown. Holds mainLock. */
    void onShutdown() {
    }

    public List<Runnable> shutdownNow() {
        List<Runnable> left = new ArrayList<Runnable>();
        mainLock.lock();
        try {
            if (runState < STOP) {
                runState = STOP;
            }
            for (Worker w : workers) {
                w.thread.interrupt();
            }
            workQueue.drainTo(left);
            // A queue whose drainTo leaves some behind (a delay queue) is emptied by hand.
            if (!workQueue.isEmpty()) {
                for (Runnable r : workQueue.toArray(new Runnable[0])) {
                    if (workQueue.remove(r)) {
                        left.add(r);
                    }
                }
            }
            tryTerminate();
        } finally {
            mainLock.unlock();
        }
        return left;
    }

    public boolean isShutdown() {
        return runState != RUNNING;
    }

    public boolean isTerminating() {
        int rs = runState;
        return rs == SHUTDOWN || rs == STOP;
    }

    public boolean isTerminated() {
        return runState == TERMINATED;
    }

    public boolean awaitTermination(long timeout, TimeUnit unit) throws InterruptedException {
        long nanos = unit.toNanos(timeout);
        mainLock.lock();
        try {
            for (;;) {
                if (runState == TERMINATED) {
                    return true;
                }
                if (nanos <= 0) {
                    return false;
                }
                nanos = termination.awaitNanos(nanos);
            }
        } finally {
            mainLock.unlock();
        }
    }

    protected void finalize() {
        shutdown();
    }

    public void setThreadFactory(ThreadFactory threadFactory) {
        if (threadFactory == null) {
            throw new NullPointerException();
        }
        this.threadFactory = threadFactory;
    }

    public ThreadFactory getThreadFactory() {
        return threadFactory;
    }

    public void setRejectedExecutionHandler(RejectedExecutionHandler handler) {
        if (handler == null) {
            throw new NullPointerException();
        }
        this.handler = handler;
    }

    public RejectedExecutionHandler getRejectedExecutionHandler() {
        return handler;
    }

    public void setCorePoolSize(int corePoolSize) {
        if (corePoolSize < 0) {
            throw new IllegalArgumentException();
        }
        mainLock.lock();
        try {
            int old = this.corePoolSize;
            this.corePoolSize = corePoolSize;
            if (corePoolSize < old) {
                interruptIdleWorkers();
            } else {
                int extra = corePoolSize - poolSize;
                while (extra-- > 0 && runState == RUNNING && !workQueue.isEmpty() && addWorker(null)) {
                }
            }
        } finally {
            mainLock.unlock();
        }
    }

    public int getCorePoolSize() {
        return corePoolSize;
    }

    public boolean prestartCoreThread() {
        mainLock.lock();
        try {
            return runState == RUNNING && poolSize < corePoolSize && addWorker(null);
        } finally {
            mainLock.unlock();
        }
    }

    public int prestartAllCoreThreads() {
        int n = 0;
        while (prestartCoreThread()) {
            n++;
        }
        return n;
    }

    public boolean allowsCoreThreadTimeOut() {
        return allowCoreThreadTimeOut;
    }

    public void allowCoreThreadTimeOut(boolean value) {
        if (value && keepAliveTime <= 0) {
            throw new IllegalArgumentException("Core threads must have nonzero keep alive times");
        }
        allowCoreThreadTimeOut = value;
        if (value) {
            mainLock.lock();
            try {
                interruptIdleWorkers();
            } finally {
                mainLock.unlock();
            }
        }
    }

    public void setMaximumPoolSize(int maximumPoolSize) {
        if (maximumPoolSize <= 0 || maximumPoolSize < corePoolSize) {
            throw new IllegalArgumentException();
        }
        mainLock.lock();
        try {
            int old = this.maximumPoolSize;
            this.maximumPoolSize = maximumPoolSize;
            if (maximumPoolSize < old) {
                interruptIdleWorkers();
            }
        } finally {
            mainLock.unlock();
        }
    }

    public int getMaximumPoolSize() {
        return maximumPoolSize;
    }

    public void setKeepAliveTime(long time, TimeUnit unit) {
        if (time < 0) {
            throw new IllegalArgumentException();
        }
        if (time == 0 && allowCoreThreadTimeOut) {
            throw new IllegalArgumentException("Core threads must have nonzero keep alive times");
        }
        long old = keepAliveTime;
        keepAliveTime = unit.toNanos(time);
        if (keepAliveTime < old) {
            mainLock.lock();
            try {
                interruptIdleWorkers();
            } finally {
                mainLock.unlock();
            }
        }
    }

    public long getKeepAliveTime(TimeUnit unit) {
        return unit.convert(keepAliveTime, TimeUnit.NANOSECONDS);
    }

    public BlockingQueue<Runnable> getQueue() {
        return workQueue;
    }

    public boolean remove(Runnable task) {
        boolean removed = workQueue.remove(task);
        afterRemoval();
        return removed;
    }

    /** Removes the cancelled futures from the queue. */
    public void purge() {
        Iterator<Runnable> it = workQueue.iterator();
        List<Runnable> cancelled = new ArrayList<Runnable>();
        while (it.hasNext()) {
            Runnable r = it.next();
            if (r instanceof Future<?> && ((Future<?>) r).isCancelled()) {
                cancelled.add(r);
            }
        }
        for (Runnable r : cancelled) {
            workQueue.remove(r);
        }
        afterRemoval();
    }

    /**
     * After tasks left the queue: the pool may be done, and a worker kept waiting for
     * queued tasks must look again when there are none.
     */
    private void afterRemoval() {
        mainLock.lock();
        try {
            if (workQueue.isEmpty()) {
                interruptIdleWorkers();
            }
            tryTerminate();
        } finally {
            mainLock.unlock();
        }
    }

    public int getPoolSize() {
        return runState == TERMINATED ? 0 : poolSize;
    }

    public int getActiveCount() {
        mainLock.lock();
        try {
            int n = 0;
            for (Worker w : workers) {
                if (w.isActive()) {
                    n++;
                }
            }
            return n;
        } finally {
            mainLock.unlock();
        }
    }

    public int getLargestPoolSize() {
        mainLock.lock();
        try {
            return largestPoolSize;
        } finally {
            mainLock.unlock();
        }
    }

    public long getTaskCount() {
        mainLock.lock();
        try {
            long n = completedTaskCount;
            for (Worker w : workers) {
                n += w.completedTasks;
                if (w.isActive()) {
                    n++;
                }
            }
            return n + workQueue.size();
        } finally {
            mainLock.unlock();
        }
    }

    public long getCompletedTaskCount() {
        mainLock.lock();
        try {
            long n = completedTaskCount;
            for (Worker w : workers) {
                n += w.completedTasks;
            }
            return n;
        } finally {
            mainLock.unlock();
        }
    }

    protected void beforeExecute(Thread t, Runnable r) {
    }

    protected void afterExecute(Runnable r, Throwable t) {
    }

    protected void terminated() {
    }

    /** Runs a rejected task on the caller's thread, unless the pool is shut down. */
    public static class CallerRunsPolicy implements RejectedExecutionHandler {
        public CallerRunsPolicy() {
        }

        public void rejectedExecution(Runnable r, ThreadPoolExecutor e) {
            if (!e.isShutdown()) {
                r.run();
            }
        }
    }

    public static class AbortPolicy implements RejectedExecutionHandler {
        public AbortPolicy() {
        }

        public void rejectedExecution(Runnable r, ThreadPoolExecutor e) {
            throw new RejectedExecutionException();
        }
    }

    public static class DiscardPolicy implements RejectedExecutionHandler {
        public DiscardPolicy() {
        }

        public void rejectedExecution(Runnable r, ThreadPoolExecutor e) {
        }
    }

    /** Drops the oldest queued task and tries again, unless the pool is shut down. */
    public static class DiscardOldestPolicy implements RejectedExecutionHandler {
        public DiscardOldestPolicy() {
        }

        public void rejectedExecution(Runnable r, ThreadPoolExecutor e) {
            if (!e.isShutdown()) {
                e.getQueue().poll();
                e.execute(r);
            }
        }
    }
}
