import java.util.concurrent.locks.LockSupport;

/** LockSupport: the permit, blockers, interruption and time limits, told apart without
 *  depending on how long anything takes. */
public class Parking {
    static volatile boolean parkedOnce;

    public static void main(String[] args) throws Exception {
        LockSupport.unpark(Thread.currentThread());
        LockSupport.park();
        System.out.println("a permit given before park is used by it");
        LockSupport.unpark(Thread.currentThread());
        LockSupport.unpark(Thread.currentThread());
        LockSupport.parkNanos(1000000L);
        System.out.println("permits do not add up; a timed park ends at its limit");
        LockSupport.parkNanos(-1L);
        LockSupport.parkNanos(0L);
        LockSupport.parkUntil(System.currentTimeMillis() - 1000L);
        System.out.println("parks with no time left return at once");
        LockSupport.unpark(null);

        final Object blocker = new Object();
        Thread waiter = new Thread(new Runnable() {
            public void run() {
                while (!parkedOnce) {
                    LockSupport.park(blocker);
                }
            }
        });
        waiter.start();
        while (LockSupport.getBlocker(waiter) != blocker) {
            Thread.yield();
        }
        System.out.println("the parked thread shows its blocker: " + (LockSupport.getBlocker(waiter) == blocker));
        parkedOnce = true;
        LockSupport.unpark(waiter);
        waiter.join();
        System.out.println("unpark wakes it; blocker afterwards: " + LockSupport.getBlocker(waiter));

        final boolean[] interrupted = new boolean[1];
        Thread sleeper = new Thread(new Runnable() {
            public void run() {
                while (!Thread.currentThread().isInterrupted()) {
                    LockSupport.park();
                }
                interrupted[0] = Thread.currentThread().isInterrupted();
            }
        });
        sleeper.start();
        sleeper.interrupt();
        sleeper.join();
        System.out.println("interruption ends a park and stays set: " + interrupted[0]);
        final boolean[] woke = new boolean[1];
        Thread parked = new Thread(new Runnable() {
            public void run() {
                LockSupport.park();
                woke[0] = Thread.interrupted();
            }
        });
        parked.start();
        while (parked.getState() != Thread.State.WAITING && parked.getState() != Thread.State.TIMED_WAITING) {
            Thread.yield();
        }
        System.out.println("a park without a limit shows " + parked.getState());
        parked.interrupt();
        parked.join();
        System.out.println("interrupting a thread while it is parked wakes it: " + woke[0]);
        final boolean[] timedWoke = new boolean[1];
        Thread timed = new Thread(new Runnable() {
            public void run() {
                LockSupport.parkNanos(60L * 1000 * 1000 * 1000);
                timedWoke[0] = Thread.interrupted();
            }
        });
        timed.start();
        while (timed.getState() != Thread.State.WAITING && timed.getState() != Thread.State.TIMED_WAITING) {
            Thread.yield();
        }
        System.out.println("a park with a limit shows " + timed.getState());
        timed.interrupt();
        timed.join();
        System.out.println("interrupting it wakes it too: " + timedWoke[0]);
        Thread.currentThread().interrupt();
        LockSupport.park();
        System.out.println("a park with the interrupt already set returns: " + Thread.interrupted());
        try {
            LockSupport.getBlocker(null);
            System.out.println("getBlocker(null) returned");
        } catch (NullPointerException ex) {
            System.out.println("getBlocker(null) throws NullPointerException");
        }
    }
}
