package java.util;

/**
 * Runs tasks one after another on its own thread, at given times, once or repeatedly at a
 * fixed delay (measured from when a run began) or a fixed rate (measured from when the
 * first run was scheduled). Waiting tasks sit in a TaskHeap ordered by due time; the worker
 * sleeps on the heap until the earliest is due.
 *
 * When the timer is no longer reachable, the object in collectWatch is finalized and closes
 * the heap, so the worker ends once nothing is left to run and an abandoned timer does not
 * keep the virtual machine running forever.
 */
public class Timer {
    private static int timersMade;

    private final TaskHeap heap = new TaskHeap();
    private final Worker worker = new Worker(heap);

    private final Object collectWatch = new Object() {
        protected void finalize() {
            synchronized (heap) {
                heap.open = false;
                heap.notify();
            }
        }
    };

    private static synchronized String nextDefaultName() {
        return "Timer-" + timersMade++;
    }

    public Timer() {
        this(nextDefaultName());
    }

    public Timer(boolean isDaemon) {
        this(nextDefaultName(), isDaemon);
    }

    public Timer(String name) {
        this(name, false);
    }

    public Timer(String name, boolean isDaemon) {
        worker.setName(name);
        worker.setDaemon(isDaemon);
        worker.start();
    }

    public void schedule(TimerTask task, long delay) {
        enqueue(task, startAfter(delay), 0, false);
    }

    public void schedule(TimerTask task, Date time) {
        enqueue(task, time.getTime(), 0, false);
    }

    public void schedule(TimerTask task, long delay, long period) {
        long start = startAfter(delay);
        enqueue(task, start, checkedPeriod(period), false);
    }

    public void schedule(TimerTask task, Date firstTime, long period) {
        long interval = checkedPeriod(period);
        enqueue(task, firstTime.getTime(), interval, false);
    }

    public void scheduleAtFixedRate(TimerTask task, long delay, long period) {
        long start = startAfter(delay);
        enqueue(task, start, checkedPeriod(period), true);
    }

    public void scheduleAtFixedRate(TimerTask task, Date firstTime, long period) {
        long interval = checkedPeriod(period);
        enqueue(task, firstTime.getTime(), interval, true);
    }

    private static long startAfter(long delay) {
        if (delay < 0) {
            throw new IllegalArgumentException("Negative delay.");
        }
        return System.currentTimeMillis() + delay;
    }

    private static long checkedPeriod(long period) {
        if (period <= 0) {
            throw new IllegalArgumentException("Non-positive period.");
        }
        // Halve a period so long that adding it to a time could overflow.
        return period > (Long.MAX_VALUE >> 1) ? period >> 1 : period;
    }

    private void enqueue(TimerTask task, long time, long interval, boolean fixedRate) {
        if (time < 0) {
            throw new IllegalArgumentException("Illegal execution time.");
        }
        synchronized (heap) {
            if (!heap.open) {
                throw new IllegalStateException("Timer already cancelled.");
            }
            synchronized (task.guard) {
                if (task.phase != TimerTask.FRESH) {
                    throw new IllegalStateException("Task already scheduled or cancelled");
                }
                task.due = time;
                task.interval = interval;
                task.fixedRate = fixedRate;
                task.phase = TimerTask.QUEUED;
            }
            heap.insert(task);
            // Only a new earliest task shortens the worker's sleep.
            if (heap.earliest() == task) {
                heap.notify();
            }
        }
    }

    /** Ends the timer: no task runs after the one under way (if any), none can be scheduled. */
    public void cancel() {
        synchronized (heap) {
            heap.open = false;
            heap.removeAll();
            heap.notify();
        }
    }

    /** Drops cancelled tasks from the heap; returns how many. */
    public int purge() {
        synchronized (heap) {
            return heap.dropCancelled();
        }
    }

    /**
     * A binary min-heap of tasks by due time, 0-based: the children of slot i are 2i+1 and
     * 2i+2. A task moves only past one due strictly later, so the heap stays put on ties.
     * open turns false when the timer is cancelled, collected or its worker ends.
     */
    static final class TaskHeap {
        private TimerTask[] slots = new TimerTask[64];
        private int count;
        boolean open = true;

        boolean isEmpty() {
            return count == 0;
        }

        TimerTask earliest() {
            return slots[0];
        }

        void insert(TimerTask task) {
            if (count == slots.length) {
                slots = Arrays.copyOf(slots, 2 * count);
            }
            slots[count] = task;
            raise(count++);
        }

        void dropEarliest() {
            count--;
            slots[0] = slots[count];
            slots[count] = null;
            sink(0);
        }

        /** Gives the earliest task its next due time and lets it sink to its place. */
        void moveEarliestTo(long time) {
            slots[0].due = time;
            sink(0);
        }

        void removeAll() {
            Arrays.fill(slots, 0, count, null);
            count = 0;
        }

        int dropCancelled() {
            int kept = 0;
            for (int i = 0; i < count; i++) {
                if (slots[i].phase != TimerTask.CANCELLED) {
                    slots[kept++] = slots[i];
                }
            }
            int dropped = count - kept;
            Arrays.fill(slots, kept, count, null);
            count = kept;
            for (int i = count / 2 - 1; i >= 0; i--) {
                sink(i);
            }
            return dropped;
        }

        private void raise(int i) {
            while (i > 0) {
                int up = (i - 1) / 2;
                if (slots[up].due <= slots[i].due) {
                    return;
                }
                exchange(up, i);
                i = up;
            }
        }

        /** Moves slot i below its earlier child (the first one on a tie) while that is due strictly earlier. */
        private void sink(int i) {
            while (2 * i + 1 < count) {
                int c = 2 * i + 1;
                if (c + 1 < count && slots[c + 1].due < slots[c].due) {
                    c++;
                }
                if (slots[i].due <= slots[c].due) {
                    return;
                }
                exchange(i, c);
                i = c;
            }
        }

        private void exchange(int i, int j) {
            TimerTask t = slots[i];
            slots[i] = slots[j];
            slots[j] = t;
        }
    }

    /**
     * The timer's thread. A task that throws ends it, and with it the timer: the heap is
     * emptied and no task can be scheduled any more.
     */
    static final class Worker extends Thread {
        private final TaskHeap heap;

        Worker(TaskHeap heap) {
            this.heap = heap;
        }

        public void run() {
            try {
                TimerTask task;
                while ((task = nextToRun()) != null) {
                    task.run();
                }
            } finally {
                synchronized (heap) {
                    heap.open = false;
                    heap.removeAll();
                }
            }
        }

        /**
         * Waits until a task is due and takes it: a single run leaves the heap, a repeating
         * one is moved on to its next time first. Null when the heap is closed and empty.
         */
        private TimerTask nextToRun() {
            synchronized (heap) {
                while (true) {
                    while (heap.isEmpty() && heap.open) {
                        waitOn(0);
                    }
                    if (heap.isEmpty()) {
                        return null;
                    }
                    TimerTask task = heap.earliest();
                    long wait;
                    synchronized (task.guard) {
                        if (task.phase == TimerTask.CANCELLED) {
                            heap.dropEarliest();
                            continue;
                        }
                        long now = System.currentTimeMillis();
                        wait = task.due - now;
                        if (wait <= 0) {
                            if (task.interval == 0) {
                                heap.dropEarliest();
                                task.phase = TimerTask.FINISHED;
                            } else {
                                heap.moveEarliestTo((task.fixedRate ? task.due : now) + task.interval);
                            }
                            return task;
                        }
                    }
                    waitOn(wait);
                }
            }
        }

        /** Waits on the heap (0: until notified); an interruption only makes it look again. */
        private void waitOn(long millis) {
            try {
                heap.wait(millis);
            } catch (InterruptedException e) {
                // a timer's worker is ended by cancel, not by interruption
            }
        }
    }
}
