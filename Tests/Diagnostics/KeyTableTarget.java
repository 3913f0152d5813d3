/**
 * Holds still for a reader of its memory: a second thread named with spaces waits on a
 * monitor, then the program prints "ready" and reads standard input until it ends.
 */
public class KeyTableTarget {
    static final Object gate = new Object();
    static boolean waiting;

    public static void main(String[] args) throws Exception {
        Thread sleeper = new Thread("key table (waiting)") {
            public void run() {
                synchronized (gate) {
                    waiting = true;
                    gate.notifyAll();
                    try {
                        gate.wait();
                    } catch (InterruptedException e) {
                        // ends the thread
                    }
                }
            }
        };
        sleeper.setDaemon(true);
        sleeper.start();
        synchronized (gate) {
            while (!waiting) {
                gate.wait();
            }
        }
        System.out.println("ready");
        System.out.flush();
        while (System.in.read() >= 0) {
        }
        System.out.println("done");
    }
}
