package orvo.lang.management;

import java.lang.management.MemoryUsage;

/**
 * Delivers the virtual machine's memory-threshold notifications. The virtual machine
 * calls dispatchNotificationHelper on this thread for each crossing; listeners see the
 * pool's usage at that moment.
 */
public final class MemoryNotificationThread extends Thread {
    /** Told of each threshold crossing. */
    public interface Listener {
        void thresholdCrossed(int poolId, MemoryUsage usage, long count, boolean collectionUsage);
    }

    private Listener[] listeners = new Listener[0];

    public MemoryNotificationThread() {
        super("MemoryNotificationThread");
        setDaemon(true);
    }

    public synchronized void addListener(Listener listener) {
        Listener[] grown = new Listener[listeners.length + 1];
        System.arraycopy(listeners, 0, grown, 0, listeners.length);
        grown[listeners.length] = listener;
        listeners = grown;
    }

    public void run() {
        waitForNotifications();
    }

    /** Blocks, calling dispatchNotificationHelper for each notification, until the virtual machine stops. */
    private native void waitForNotifications();

    /**
     * One crossing: the pool, its usage (initial, used, committed and maximum bytes), how
     * often the threshold has been crossed, and whether the collection-usage threshold
     * (rather than the usage threshold) was crossed.
     */
    private void dispatchNotificationHelper(long poolId, long init, long used, long committed, long max,
                                            long count, boolean collectionUsage) {
        MemoryUsage usage = new MemoryUsage(init, used, committed, max);
        Listener[] current;
        synchronized (this) {
            current = listeners;
        }
        for (int i = 0; i < current.length; i++) {
            current[i].thresholdCrossed((int) poolId, usage, count, collectionUsage);
        }
    }
}
