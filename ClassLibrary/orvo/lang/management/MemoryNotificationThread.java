package orvo.lang.management;

import java.lang.management.MemoryUsage;

/**
 * Delivers the object heap's threshold crossings: the virtual machine calls
 * dispatchNotificationHelper on this thread for each event its notifier queued, until a
 * shutdown notification ends the loop at exit.
 */
public final class MemoryNotificationThread extends Thread {
    private final MemoryMXBeanImpl bean;

    private MemoryNotificationThread(MemoryMXBeanImpl bean) {
        super("MemoryNotificationThread");
        this.bean = bean;
        setDaemon(true);
    }

    /** Installs the object heap's notifier, then starts the thread that empties it. */
    static MemoryNotificationThread start(MemoryMXBeanImpl bean) {
        installNotifier(1);
        MemoryNotificationThread t = new MemoryNotificationThread(bean);
        t.start();
        Runtime.getRuntime().addShutdownHook(new MemoryNotificationThreadShutdown());
        return t;
    }

    private static native void installNotifier(int kind);

    private native void processNotificationLoop(int kind);

    public void run() {
        processNotificationLoop(1);
    }

    /** One crossing; an exception of a listener ends neither the loop nor the other listeners' turn. */
    private void dispatchNotificationHelper(long init, long used, long committed, long max, long count,
                                            long sequence, boolean collectionUsage) {
        try {
            bean.deliver(new MemoryUsage(init, used, committed, max), count, sequence, collectionUsage);
        } catch (RuntimeException e) {
            e.printStackTrace();
        }
    }
}
