// The program the Remoter test watches: named threads that wait on a monitor until the
// test is done, and objects of its own class that stay reachable, so that the server's
// thread and class-memory documents have something known to show. It prints "ready" once
// every worker waits and ends when a line (or the end) arrives on standard input.
import java.io.InputStream;

public class RemoterProbe {
    static final String[] NAMES = {"probe-worker-1", "probe-worker-2", "probe <&\"'> Gr\u00fc\u00dfe \u20ac"};
    static final Object lock = new Object();
    static boolean done;
    static int waiting;
    static Payload[] kept = new Payload[100];

    static class Payload {
        int[] data = new int[4];
    }

    static class Worker extends Thread {
        Worker(String name) {
            super(name);
        }

        public void run() {
            synchronized (lock) {
                waiting++;
                lock.notifyAll();
                while (!done) {
                    try {
                        lock.wait();
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }
        }
    }

    public static void main(String[] args) throws Exception {
        for (int i = 0; i < kept.length; i++) kept[i] = new Payload();
        Worker[] workers = new Worker[NAMES.length];
        for (int i = 0; i < NAMES.length; i++) {
            workers[i] = new Worker(NAMES[i]);
            workers[i].start();
        }
        // Every worker waits on the lock once it has let go of it here.
        synchronized (lock) {
            while (waiting < workers.length) lock.wait();
        }
        System.out.println("ready");
        InputStream in = System.in;
        int c;
        do {
            c = in.read();
        } while (c != -1 && c != '\n');
        synchronized (lock) {
            done = true;
            lock.notifyAll();
        }
        for (int i = 0; i < workers.length; i++) workers[i].join();
        System.out.println("done " + kept.length);
    }
}
