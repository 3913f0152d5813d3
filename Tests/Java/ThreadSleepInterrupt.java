// Sleeping, interrupting a sleeping thread, interrupting before a sleep, and the
// interrupted flag as Thread.interrupted and isInterrupted report it.
public class ThreadSleepInterrupt {
    public static void main(String[] args) throws Exception {
        long start = System.currentTimeMillis();
        Thread.sleep(50);
        System.out.println("slept at least 50 ms: " + (System.currentTimeMillis() - start >= 50));
        Thread.sleep(0);
        Thread.sleep(1, 500);
        try {
            Thread.sleep(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("negative sleep: IllegalArgumentException");
        }

        final String[] outcome = new String[1];
        Thread sleeper = new Thread(new Runnable() {
            public void run() {
                try {
                    Thread.sleep(600000);
                    outcome[0] = "slept to the end";
                } catch (InterruptedException e) {
                    outcome[0] = "interrupted, flag now " + Thread.currentThread().isInterrupted();
                }
            }
        }, "sleeper");
        sleeper.start();
        while (sleeper.getState() != Thread.State.TIMED_WAITING) {
            Thread.sleep(1);
        }
        sleeper.interrupt();
        sleeper.join();
        System.out.println("sleeper: " + outcome[0]);

        Thread.currentThread().interrupt();
        System.out.println("isInterrupted: " + Thread.currentThread().isInterrupted()
                + " " + Thread.currentThread().isInterrupted());
        try {
            Thread.sleep(600000);
            System.out.println("slept despite the interrupt");
        } catch (InterruptedException e) {
            System.out.println("pending interrupt ends the sleep; flag now "
                    + Thread.currentThread().isInterrupted());
        }

        Thread.currentThread().interrupt();
        System.out.println("interrupted(): " + Thread.interrupted() + " then " + Thread.interrupted());

        final Object monitor = new Object();
        final String[] waited = new String[1];
        Thread waiter = new Thread(new Runnable() {
            public void run() {
                synchronized (monitor) {
                    try {
                        monitor.wait();
                        waited[0] = "notified";
                    } catch (InterruptedException e) {
                        waited[0] = "wait interrupted";
                    }
                }
            }
        }, "waiter");
        waiter.start();
        while (waiter.getState() != Thread.State.WAITING) {
            Thread.sleep(1);
        }
        waiter.interrupt();
        waiter.join();
        System.out.println("waiter: " + waited[0]);
    }
}
