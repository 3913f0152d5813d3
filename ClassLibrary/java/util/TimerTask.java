package java.util;

/**
 * A task a Timer runs once or repeatedly. Its phase and times belong to the timer and are
 * read and written while holding guard.
 */
public abstract class TimerTask implements Runnable {
    static final int FRESH = 0;
    static final int QUEUED = 1;
    static final int FINISHED = 2;
    static final int CANCELLED = 3;

    final Object guard = new Object();
    int phase = FRESH;
    /** When the task runs next (for a repeating task: the run under way, until it is moved on). */
    long due;
    /** 0 for a single run, else the milliseconds between runs. */
    long interval;
    /** Whether interval counts from the previous due time (fixed rate) or from the previous start. */
    boolean fixedRate;

    protected TimerTask() {
    }

    public abstract void run();

    /** Stops further runs; true when this prevented a run that was still to come. */
    public boolean cancel() {
        synchronized (guard) {
            boolean prevented = phase == QUEUED;
            phase = CANCELLED;
            return prevented;
        }
    }

    /**
     * The time the latest (or current) run was scheduled for. A repeating task is moved on
     * to its next time before it runs, so one interval back is the run under way.
     */
    public long scheduledExecutionTime() {
        synchronized (guard) {
            return due - interval;
        }
    }
}
