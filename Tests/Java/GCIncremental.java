import java.lang.ref.WeakReference;

// Several threads allocate in a small heap while collections run on the collector's own
// thread (the test runs with -Xincgc): every thread's live data stays intact, finalizers of
// the dropped objects run once each, and weak references to dropped data are cleared.
public class GCIncremental {
    static final Object lock = new Object();
    static final int THREADS = 3;
    static final int ROUNDS = 300;
    static int finalized;
    static Object sink;

    static class Node {
        final int value;
        final Node next;
        final int[] payload = new int[8];

        Node(int value, Node next) {
            this.value = value;
            this.next = next;
        }
    }

    static class Tracked {
        protected void finalize() {
            synchronized (lock) {
                finalized++;
            }
        }
    }

    static long sum(Node node) {
        long total = 0;
        for (; node != null; node = node.next) {
            total += node.value;
        }
        return total;
    }

    static class Worker extends Thread {
        final int id;
        long result;
        int trackedMade;

        Worker(int id) {
            this.id = id;
        }

        public void run() {
            Node kept = null;
            for (int round = 0; round < ROUNDS; round++) {
                // Garbage: a short list dropped at once.
                Node lost = null;
                for (int i = 0; i < 20; i++) {
                    lost = new Node(i, lost);
                }
                if (round % 10 == 0) {
                    new Tracked();
                    trackedMade++;
                }
                kept = new Node(round + id, kept);
            }
            result = sum(kept);
        }
    }

    static WeakReference<Object> dropped() {
        return new WeakReference<Object>(new Node(1, null));
    }

    public static void main(String[] args) throws InterruptedException {
        WeakReference<Object> weak = dropped();
        Worker[] workers = new Worker[THREADS];
        for (int i = 0; i < THREADS; i++) {
            workers[i] = new Worker(i);
            workers[i].start();
        }
        int made = 0;
        for (int i = 0; i < THREADS; i++) {
            workers[i].join();
            System.out.println("worker " + i + " sum " + workers[i].result);
            made += workers[i].trackedMade;
        }
        for (int round = 0; round < 300; round++) {
            synchronized (lock) {
                if (finalized == made && weak.get() == null) {
                    break;
                }
            }
            for (int i = 0; i < 100; i++) {
                sink = new int[32];
            }
            System.gc();
            System.runFinalization();
            Thread.sleep(10);
        }
        synchronized (lock) {
            System.out.println("finalized " + finalized + " of " + made);
        }
        System.out.println("weak cleared: " + (weak.get() == null));
    }
}
