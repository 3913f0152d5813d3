import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.Callable;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.locks.ReentrantLock;

/**
 * Concurrency kernels, timed like Kernels: a warm-up at a tenth of the size, then the full
 * amount, printing "NAME MS CHECKSUM". The lock kernels come in pairs, ReentrantLock and
 * synchronized, on one thread and on four threads sharing one lock.
 */
public class ConcurrencyKernels {
    static final int BASE = 1000000;
    static final int THREADS = 4;

    public static void main(String[] args) throws Exception {
        if (args.length < 1) {
            System.err.println("usage: ConcurrencyKernels NAME");
            System.exit(2);
        }
        String name = args[0];
        if (run(name, BASE / 10) == null) {
            System.err.println("unknown kernel: " + name);
            System.exit(2);
        }
        long start = System.nanoTime();
        String checksum = run(name, BASE);
        long elapsed = System.nanoTime() - start;
        System.out.println(name + " " + (elapsed / 1000000L) + " " + checksum);
    }

    static String run(String name, int n) throws Exception {
        if (name.equals("lockuncontended")) return String.valueOf(lockLoop(new ReentrantLock(), n));
        if (name.equals("syncuncontended")) return String.valueOf(syncLoop(new Object(), n));
        if (name.equals("lockcontended")) return String.valueOf(contended(true, n / THREADS));
        if (name.equals("synccontended")) return String.valueOf(contended(false, n / THREADS));
        if (name.equals("chmgetput")) return String.valueOf(mapGetPut(n));
        if (name.equals("poolthroughput")) return String.valueOf(pool(n / 10));
        return null;
    }

    static long counter;

    static long lockLoop(ReentrantLock lock, int n) {
        for (int i = 0; i < n; i++) {
            lock.lock();
            try {
                counter++;
            } finally {
                lock.unlock();
            }
        }
        return counter;
    }

    static long syncLoop(Object lock, int n) {
        for (int i = 0; i < n; i++) {
            synchronized (lock) {
                counter++;
            }
        }
        return counter;
    }

    static long contended(final boolean useLock, final int perThread) throws InterruptedException {
        final ReentrantLock lock = new ReentrantLock();
        final Object monitor = new Object();
        counter = 0;
        Thread[] threads = new Thread[THREADS];
        for (int t = 0; t < THREADS; t++) {
            threads[t] = new Thread() {
                public void run() {
                    if (useLock) {
                        lockLoop(lock, perThread);
                    } else {
                        syncLoop(monitor, perThread);
                    }
                }
            };
            threads[t].start();
        }
        for (Thread t : threads) {
            t.join();
        }
        return counter;
    }

    static long mapGetPut(int n) {
        ConcurrentHashMap<Integer, Integer> map = new ConcurrentHashMap<Integer, Integer>();
        long sum = 0;
        for (int i = 0; i < n; i++) {
            Integer key = i & 4095;
            Integer old = map.get(key);
            map.put(key, old == null ? 1 : old + 1);
        }
        for (Integer v : map.values()) {
            sum += v;
        }
        return sum;
    }

    static long pool(int tasks) throws Exception {
        ExecutorService pool = Executors.newFixedThreadPool(THREADS);
        List<Future<Integer>> futures = new ArrayList<Future<Integer>>(tasks);
        for (int i = 0; i < tasks; i++) {
            final int k = i;
            futures.add(pool.submit(new Callable<Integer>() {
                public Integer call() {
                    return k & 7;
                }
            }));
        }
        long sum = 0;
        for (Future<Integer> f : futures) {
            sum += f.get();
        }
        pool.shutdown();
        pool.awaitTermination(1, TimeUnit.MINUTES);
        return sum;
    }
}
