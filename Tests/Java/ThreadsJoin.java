// Workers that split a computation over a shared array and are joined: each writes only its
// own slot, a synchronized accumulator gathers the partial sums, and every result printed
// is independent of how the threads were scheduled.
public class ThreadsJoin {
    static final int WORKERS = 6;
    static final int LENGTH = 30000;

    static long[] data;

    static final class Accumulator {
        private long total;
        private int reports;

        synchronized void add(long part) {
            total += part;
            reports++;
        }

        synchronized long total() {
            return total;
        }

        synchronized int reports() {
            return reports;
        }
    }

    static final class Worker implements Runnable {
        final int index;
        final int from;
        final int to;
        final long[] partials;
        final Accumulator accumulator;

        Worker(int index, int from, int to, long[] partials, Accumulator accumulator) {
            this.index = index;
            this.from = from;
            this.to = to;
            this.partials = partials;
            this.accumulator = accumulator;
        }

        public void run() {
            long sum = 0;
            for (int i = from; i < to; i++) {
                sum += data[i];
            }
            partials[index] = sum;
            accumulator.add(sum);
        }
    }

    // A worker whose result depends on the one before it: each joins its predecessor first.
    static final class Chained extends Thread {
        final Chained previous;
        final int step;
        long value;

        Chained(Chained previous, int step) {
            super("chained-" + step);
            this.previous = previous;
            this.step = step;
        }

        public void run() {
            long base = 1;
            if (previous != null) {
                try {
                    previous.join();
                } catch (InterruptedException e) {
                    throw new RuntimeException(e);
                }
                base = previous.value;
            }
            value = base * 3 + step;
        }
    }

    static long sequentialSum() {
        long sum = 0;
        for (long v : data) {
            sum += v;
        }
        return sum;
    }

    public static void main(String[] args) throws InterruptedException {
        data = new long[LENGTH];
        long seed = 17;
        for (int i = 0; i < LENGTH; i++) {
            seed = (seed * 1103515245L + 12345L) & 0x7fffffffL;
            data[i] = seed % 1000 - 500;
        }

        for (int round = 0; round < 3; round++) {
            int workers = WORKERS + round * 2;
            long[] partials = new long[workers];
            Accumulator accumulator = new Accumulator();
            Thread[] threads = new Thread[workers];
            int chunk = (LENGTH + workers - 1) / workers;
            for (int w = 0; w < workers; w++) {
                int from = Math.min(LENGTH, w * chunk);
                int to = Math.min(LENGTH, from + chunk);
                threads[w] = new Thread(new Worker(w, from, to, partials, accumulator), "worker-" + w);
            }
            for (Thread t : threads) {
                t.start();
            }
            // Join in reverse order of starting: the result must not depend on the order.
            for (int w = workers - 1; w >= 0; w--) {
                threads[w].join();
            }
            long joined = 0;
            StringBuilder parts = new StringBuilder();
            for (int w = 0; w < workers; w++) {
                joined += partials[w];
                parts.append(partials[w]).append(w + 1 < workers ? " " : "");
                if (threads[w].isAlive()) {
                    System.out.println("worker " + w + " still alive after join");
                }
            }
            System.out.println("round " + round + ": " + workers + " workers, partial sums " + parts);
            System.out.println("  joined " + joined + ", accumulated " + accumulator.total() + " from "
                    + accumulator.reports() + " reports, sequential " + sequentialSum());
        }

        Chained[] chain = new Chained[8];
        for (int i = 0; i < chain.length; i++) {
            chain[i] = new Chained(i == 0 ? null : chain[i - 1], i);
        }
        // Each waits for the one before it; a thread not started yet would not be waited
        // for, so they start in order.
        for (int i = 0; i < chain.length; i++) {
            chain[i].start();
        }
        chain[chain.length - 1].join();
        StringBuilder values = new StringBuilder();
        for (Chained c : chain) {
            c.join();
            values.append(c.getName()).append('=').append(c.value).append(' ');
        }
        System.out.println("chain " + values.toString().trim());

        // Many short-lived threads, each joined right after it starts and then all again.
        final int[] slots = new int[40];
        Thread[] many = new Thread[slots.length];
        for (int i = 0; i < many.length; i++) {
            final int index = i;
            many[i] = new Thread() {
                public void run() {
                    int v = 0;
                    for (int k = 0; k <= index; k++) {
                        v += k * k;
                    }
                    slots[index] = v;
                }
            };
            many[i].start();
            if (i % 2 == 0) {
                many[i].join();
            }
        }
        long squares = 0;
        for (Thread t : many) {
            t.join();
            squares += slots[java.util.Arrays.asList(many).indexOf(t)];
        }
        System.out.println("sums of squares total " + squares + ", slot 39 " + slots[39]);

        // Nested workers: a thread starts and joins its own helpers.
        final long[] outerResult = new long[1];
        Thread parent = new Thread("parent") {
            public void run() {
                final long[] halves = new long[2];
                Thread[] helpers = new Thread[2];
                for (int h = 0; h < 2; h++) {
                    final int half = h;
                    helpers[h] = new Thread("helper-" + h) {
                        public void run() {
                            long s = 0;
                            for (int i = half * LENGTH / 2; i < (half + 1) * LENGTH / 2; i++) {
                                s += data[i] * data[i];
                            }
                            halves[half] = s;
                        }
                    };
                    helpers[h].start();
                }
                try {
                    for (Thread helper : helpers) {
                        helper.join();
                    }
                } catch (InterruptedException e) {
                    throw new RuntimeException(e);
                }
                outerResult[0] = halves[0] + halves[1];
            }
        };
        parent.start();
        parent.join();
        long check = 0;
        for (long v : data) {
            check += v * v;
        }
        System.out.println("sum of squares by nested helpers " + outerResult[0] + ", sequential " + check);
        System.out.println("done");
    }
}
