package orvo.lang.management;

/** A shutdown hook that ends the memory notification thread's loop. */
public final class MemoryNotificationThreadShutdown extends Thread {
    MemoryNotificationThreadShutdown() {
        super("MemoryNotificationThreadShutdown");
    }

    private native void sendShutdownNotification(int kind);

    public void run() {
        sendShutdownNotification(1);
    }
}
