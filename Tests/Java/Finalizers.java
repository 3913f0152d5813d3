// Finalizers run once each on the collector's finalizer thread; an exception thrown by one
// is ignored, and an object a finalizer stores away stays usable and is not finalized
// again. Collections are asked for in a loop with a generous bound.
public class Finalizers {
    static final Object lock = new Object();
    static final int COUNTED = 12;
    static int[] runs = new int[COUNTED];
    static int throwerRuns;
    static int phoenixRuns;
    static Phoenix rescued;
    static Object sink;

    static class Counted {
        final int id;

        Counted(int id) {
            this.id = id;
        }

        protected void finalize() {
            synchronized (lock) {
                runs[id]++;
            }
        }
    }

    static class Thrower {
        protected void finalize() throws Throwable {
            synchronized (lock) {
                throwerRuns++;
            }
            throw new IllegalStateException("ignored");
        }
    }

    static class Phoenix {
        int value = 41;

        protected void finalize() {
            synchronized (lock) {
                phoenixRuns++;
            }
            value++;
            rescued = this;
        }
    }

    static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
    }

    static int scrub(int depth) {
        int[] local = new int[4];
        local[0] = depth;
        return depth == 0 ? local[0] : scrub(depth - 1) + local[0];
    }

    static void collect() {
        for (int i = 0; i < 200; i++) {
            sink = new int[16];
        }
        sink = null;
        scrub(100);
        System.gc();
        System.runFinalization();
        sleep(10);
    }

    static void makeGarbage() {
        for (int i = 0; i < COUNTED; i++) {
            new Counted(i);
            if (i % 4 == 0) {
                new Thrower();
            }
        }
        new Phoenix();
    }

    static int countedDone() {
        synchronized (lock) {
            int done = 0;
            for (int r : runs) {
                done += r > 0 ? 1 : 0;
            }
            return done;
        }
    }

    static boolean allOnce() {
        synchronized (lock) {
            for (int r : runs) {
                if (r != 1) {
                    return false;
                }
            }
            return true;
        }
    }

    static boolean finished() {
        synchronized (lock) {
            return throwerRuns == 3 && phoenixRuns == 1;
        }
    }

    public static void main(String[] args) {
        makeGarbage();
        for (int round = 0; round < 300 && !(countedDone() == COUNTED && finished()); round++) {
            collect();
        }
        System.out.println("counted finalized: " + countedDone());
        System.out.println("each once: " + allOnce());
        synchronized (lock) {
            System.out.println("throwing finalizers run: " + throwerRuns);
            System.out.println("phoenix finalized: " + phoenixRuns);
        }

        // The rescued object is whole and usable.
        Phoenix p = rescued;
        System.out.println("rescued: " + (p != null));
        System.out.println("rescued value: " + p.value);
        p.value += 10;
        System.out.println("rescued value now: " + p.value);

        // Lost again, it is not finalized a second time.
        rescued = null;
        p = null;
        for (int round = 0; round < 5; round++) {
            collect();
        }
        synchronized (lock) {
            System.out.println("phoenix finalized after second loss: " + phoenixRuns);
            System.out.println("throwing finalizers after more collections: " + throwerRuns);
        }
        System.out.println("each still once: " + allOnce());
        System.out.println("rescued again: " + (rescued != null));
    }
}
