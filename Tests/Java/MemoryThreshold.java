import orvo.lang.VMSupport;

/** The low-memory threshold: a thread waiting on the threshold's object wakes once the
 *  heap's free space falls below the threshold, and not before. Runs from the boot class
 *  path (see the .vmargs file), the only code VMSupport serves. */
public class MemoryThreshold {
    static final Object low = new Object();
    static volatile boolean waiting;
    static volatile boolean woken;

    public static void main(String[] args) throws Exception {
        Thread watcher = new Thread("watcher") {
            public void run() {
                synchronized (low) {
                    waiting = true;
                    try {
                        low.wait();
                        woken = true;
                    } catch (InterruptedException e) {
                        System.out.println("watcher interrupted");
                    }
                }
            }
        };
        watcher.start();
        while (!waiting) Thread.yield();
        synchronized (low) {
            // The watcher is inside wait() once the monitor is free again.
        }
        // Far below what the heap has free: small allocations leave the watcher waiting.
        VMSupport.setMemoryThreshold(1024, low);
        Object[] small = new Object[100];
        for (int i = 0; i < small.length; i++) small[i] = new byte[64];
        System.out.println("after small allocations, woken: " + woken);
        // Above what is free: the next allocation crosses it.
        VMSupport.setMemoryThreshold((int) Math.min(Integer.MAX_VALUE, Runtime.getRuntime().totalMemory() * 4), low);
        byte[] crossing = new byte[256];
        watcher.join(600000);  // a generous limit: a watcher never woken fails here, not by hanging
        System.out.println("after crossing, woken: " + woken + " " + crossing.length);
    }
}
