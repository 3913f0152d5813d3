package java.util;

/**
 * A task a Timer runs once or repeatedly. Its state and times belong to the timer and are
 * read and written under lock.
 */
public abstract class TimerTask implements Runnable {
    static final int VIRGIN = 0;
    static final int SCHEDULED = 1;
    static final int EXECUTED = 2;
    static final int CANCELLED = 3;

    final Object lock = new Object();
    int state = VIRGIN;
    /** When the task runs next (for a repeating task: the execution under way, until rescheduled). */
    long nextExecutionTime;
    /** 0 for a single run; above 0 the fixed rate, below 0 the negated fixed delay, in milliseconds. */
    long period;

    protected TimerTask() {
    }

    public abstract void run();

    /** Stops further runs; true when this prevented a run that was still to come. */
    public boolean cancel() {
        synchronized (lock) {
            boolean prevented = state == SCHEDULED;
            state = CANCELLED;
            return prevented;
        }
    }

    /** The time the latest (or current) run was scheduled for. */
    public long scheduledExecutionTime() {
        synchronized (lock) {
            return period < 0 ? nextExecutionTime + period : nextExecutionTime - period;
        }
    }
}
