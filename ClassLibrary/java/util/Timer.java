package java.util;

/**
 * Runs tasks one after another on its own thread, at given times, once or repeatedly at a
 * fixed delay (measured from when a run began) or a fixed rate (measured from when the
 * first run was scheduled). The tasks wait in a binary heap ordered by their next
 * execution time; the thread sleeps on the heap until the earliest is due.
 *
 * When the timer is no longer reachable, the object in reaper is finalized and tells the
 * thread to end once its queue is empty, so an abandoned timer does not keep the virtual
 * machine running forever.
 */
public class Timer {
    private static int serialNumber;

    private final TaskQueue queue = new TaskQueue();
    private final TimerThread thread = new TimerThread(queue);

    private final Object reaper = new Object() {
        protected void finalize() {
            synchronized (queue) {
                queue.newTasksMayBeScheduled = false;
                queue.notify();
            }
        }
    };

    private static synchronized int nextSerialNumber() {
        return serialNumber++;
    }

    public Timer() {
        this("Timer-" + nextSerialNumber());
    }

    public Timer(boolean isDaemon) {
        this("Timer-" + nextSerialNumber(), isDaemon);
    }

    public Timer(String name) {
        this(name, false);
    }

    public Timer(String name, boolean isDaemon) {
        thread.setName(name);
        thread.setDaemon(isDaemon);
        thread.start();
    }

    public void schedule(TimerTask task, long delay) {
        if (delay < 0) {
            throw new IllegalArgumentException("Negative delay.");
        }
        sched(task, System.currentTimeMillis() + delay, 0);
    }

    public void schedule(TimerTask task, Date time) {
        sched(task, time.getTime(), 0);
    }

    public void schedule(TimerTask task, long delay, long period) {
        if (delay < 0) {
            throw new IllegalArgumentException("Negative delay.");
        }
        if (period <= 0) {
            throw new IllegalArgumentException("Non-positive period.");
        }
        sched(task, System.currentTimeMillis() + delay, -period);
    }

    public void schedule(TimerTask task, Date firstTime, long period) {
        if (period <= 0) {
            throw new IllegalArgumentException("Non-positive period.");
        }
        sched(task, firstTime.getTime(), -period);
    }

    public void scheduleAtFixedRate(TimerTask task, long delay, long period) {
        if (delay < 0) {
            throw new IllegalArgumentException("Negative delay.");
        }
        if (period <= 0) {
            throw new IllegalArgumentException("Non-positive period.");
        }
        sched(task, System.currentTimeMillis() + delay, period);
    }

    public void scheduleAtFixedRate(TimerTask task, Date firstTime, long period) {
        if (period <= 0) {
            throw new IllegalArgumentException("Non-positive period.");
        }
        sched(task, firstTime.getTime(), period);
    }

    private void sched(TimerTask task, long time, long period) {
        if (time < 0) {
            throw new IllegalArgumentException("Illegal execution time.");
        }
        // Keep period small enough that adding it to a time cannot overflow.
        if (Math.abs(period) > (Long.MAX_VALUE >> 1)) {
            period >>= 1;
        }
        synchronized (queue) {
            if (!queue.newTasksMayBeScheduled) {
                throw new IllegalStateException("Timer already cancelled.");
            }
            synchronized (task.lock) {
                if (task.state != TimerTask.VIRGIN) {
                    throw new IllegalStateException("Task already scheduled or cancelled");
                }
                task.nextExecutionTime = time;
                task.period = period;
                task.state = TimerTask.SCHEDULED;
            }
            queue.add(task);
            if (queue.getMin() == task) {
                queue.notify();
            }
        }
    }

    /** Ends the timer: no task runs after the one under way (if any), none can be scheduled. */
    public void cancel() {
        synchronized (queue) {
            queue.newTasksMayBeScheduled = false;
            queue.clear();
            queue.notify();
        }
    }

    /** Drops cancelled tasks from the queue; returns how many. */
    public int purge() {
        synchronized (queue) {
            return queue.removeCancelled();
        }
    }

    /** The heap of scheduled tasks, 1-based: the children of slot k sit in 2k and 2k+1. */
    static final class TaskQueue {
        private TimerTask[] heap = new TimerTask[128];
        private int size;
        boolean newTasksMayBeScheduled = true;

        boolean isEmpty() {
            return size == 0;
        }

        TimerTask getMin() {
            return heap[1];
        }

        void add(TimerTask task) {
            if (size + 1 == heap.length) {
                heap = Arrays.copyOf(heap, 2 * heap.length);
            }
            heap[++size] = task;
            siftUp(size);
        }

        void removeMin() {
            heap[1] = heap[size];
            heap[size--] = null;
            siftDown(1);
        }

        /** Gives the earliest task its next time and lets it sink to its place. */
        void rescheduleMin(long time) {
            heap[1].nextExecutionTime = time;
            siftDown(1);
        }

        void clear() {
            for (int i = 1; i <= size; i++) {
                heap[i] = null;
            }
            size = 0;
        }

        int removeCancelled() {
            int kept = 0;
            int removed = 0;
            for (int i = 1; i <= size; i++) {
                if (heap[i].state == TimerTask.CANCELLED) {
                    removed++;
                } else {
                    heap[++kept] = heap[i];
                }
            }
            for (int i = kept + 1; i <= size; i++) {
                heap[i] = null;
            }
            size = kept;
            for (int i = size / 2; i >= 1; i--) {
                siftDown(i);
            }
            return removed;
        }

        /** Moves slot k up past every parent due strictly later. */
        private void siftUp(int k) {
            while (k > 1) {
                int parent = k >> 1;
                if (heap[parent].nextExecutionTime <= heap[k].nextExecutionTime) {
                    break;
                }
                swap(parent, k);
                k = parent;
            }
        }

        /** Moves slot k down below its earlier child (the left one on a tie) while that is due strictly earlier. */
        private void siftDown(int k) {
            int child;
            while ((child = k << 1) <= size && child > 0) {
                if (child < size && heap[child].nextExecutionTime > heap[child + 1].nextExecutionTime) {
                    child++;
                }
                if (heap[k].nextExecutionTime <= heap[child].nextExecutionTime) {
                    break;
                }
                swap(k, child);
                k = child;
            }
        }

        private void swap(int i, int j) {
            TimerTask t = heap[i];
            heap[i] = heap[j];
            heap[j] = t;
        }
    }

    /**
     * The timer's thread. A task that throws ends it, and with it the timer: the queue is
     * emptied and no task can be scheduled any more.
     */
    static final class TimerThread extends Thread {
        private final TaskQueue queue;

        TimerThread(TaskQueue queue) {
            this.queue = queue;
        }

        public void run() {
            try {
                mainLoop();
            } finally {
                synchronized (queue) {
                    queue.newTasksMayBeScheduled = false;
                    queue.clear();
                }
            }
        }

        private void mainLoop() {
            while (true) {
                TimerTask task;
                boolean fire;
                synchronized (queue) {
                    while (queue.isEmpty() && queue.newTasksMayBeScheduled) {
                        try {
                            queue.wait();
                        } catch (InterruptedException e) {
                            // a timer thread is ended by cancel, not by interruption
                        }
                    }
                    if (queue.isEmpty()) {
                        return;
                    }
                    task = queue.getMin();
                    long now;
                    long due;
                    synchronized (task.lock) {
                        if (task.state == TimerTask.CANCELLED) {
                            queue.removeMin();
                            continue;
                        }
                        now = System.currentTimeMillis();
                        due = task.nextExecutionTime;
                        fire = due <= now;
                        if (fire) {
                            if (task.period == 0) {
                                queue.removeMin();
                                task.state = TimerTask.EXECUTED;
                            } else {
                                queue.rescheduleMin(task.period < 0 ? now - task.period : due + task.period);
                            }
                        }
                    }
                    if (!fire) {
                        try {
                            queue.wait(due - now);
                        } catch (InterruptedException e) {
                            // look at the queue again
                        }
                    }
                }
                if (fire) {
                    task.run();
                }
            }
        }
    }
}
