// Monitors as Java programs use them: a producer and a consumer handing items over with
// wait and notify, notifyAll waking every waiter, a timed wait that returns by itself, an
// interrupt ending a wait, IllegalMonitorStateException for wait and notify without the
// monitor, and recursive locking.
public class Monitors {
    static final Object lock = new Object();
    static int[] buffer = new int[4];
    static int count, putAt, takeAt;

    static void put(int value) throws InterruptedException {
        synchronized (lock) {
            while (count == buffer.length) lock.wait();
            buffer[putAt] = value;
            putAt = (putAt + 1) % buffer.length;
            count++;
            lock.notifyAll();
        }
    }

    static int take() throws InterruptedException {
        synchronized (lock) {
            while (count == 0) lock.wait();
            int value = buffer[takeAt];
            takeAt = (takeAt + 1) % buffer.length;
            count--;
            lock.notifyAll();
            return value;
        }
    }

    static int released;

    static synchronized int depth(int n) {
        return n == 0 ? 0 : 1 + depth(n - 1);
    }

    public static void main(String[] args) throws Exception {
        Thread producer = new Thread(new Runnable() {
            public void run() {
                try {
                    for (int i = 1; i <= 200; i++) put(i);
                } catch (InterruptedException e) {
                    System.out.println("producer interrupted");
                }
            }
        });
        producer.start();
        long sum = 0;
        for (int i = 1; i <= 200; i++) sum += take();
        producer.join();
        System.out.println("consumer received 200 items, sum " + sum);

        final Object gate = new Object();
        final boolean[] open = new boolean[1];
        Thread[] waiters = new Thread[3];
        for (int i = 0; i < waiters.length; i++) {
            waiters[i] = new Thread(new Runnable() {
                public void run() {
                    synchronized (gate) {
                        while (!open[0]) {
                            try {
                                gate.wait();
                            } catch (InterruptedException e) {
                                return;
                            }
                        }
                        released++;
                    }
                }
            });
            waiters[i].start();
        }
        synchronized (gate) {
            open[0] = true;
            gate.notifyAll();
        }
        for (int i = 0; i < waiters.length; i++) waiters[i].join();
        System.out.println("notifyAll released " + released + " waiters");

        synchronized (lock) {
            lock.wait(50);
            System.out.println("timed wait returned by itself, still holding the monitor: " + Thread.holdsLock(lock));
        }

        final Object quiet = new Object();
        final String[] outcome = new String[1];
        Thread sleeper = new Thread(new Runnable() {
            public void run() {
                synchronized (quiet) {
                    try {
                        quiet.wait();
                        outcome[0] = "woke normally";
                    } catch (InterruptedException e) {
                        outcome[0] = "interrupted, flag now " + Thread.currentThread().isInterrupted();
                    }
                }
            }
        });
        sleeper.start();
        while (sleeper.getState() != Thread.State.WAITING) Thread.sleep(5);
        sleeper.interrupt();
        sleeper.join();
        System.out.println("waiting thread " + outcome[0]);

        try {
            lock.wait();
        } catch (IllegalMonitorStateException e) {
            System.out.println("wait without the monitor: " + e.getClass().getName());
        }
        try {
            lock.notify();
        } catch (IllegalMonitorStateException e) {
            System.out.println("notify without the monitor: " + e.getClass().getName());
        }
        Thread.currentThread().interrupt();
        try {
            synchronized (lock) {
                lock.wait(10);
            }
            System.out.println("wait with a pending interrupt returned");
        } catch (InterruptedException e) {
            System.out.println("wait with a pending interrupt: InterruptedException, flag " + Thread.currentThread().isInterrupted());
        }

        System.out.println("recursive synchronized depth " + depth(50));
        synchronized (lock) {
            synchronized (lock) {
                synchronized (lock) {
                    lock.notify();
                    System.out.println("holds lock three deep: " + Thread.holdsLock(lock));
                }
            }
        }
        System.out.println("holds lock after leaving: " + Thread.holdsLock(lock));
    }
}
