import java.util.ArrayList;
import java.util.Date;
import java.util.List;
import java.util.Timer;
import java.util.TimerTask;

/**
 * Timer and TimerTask without depending on timing: tasks due at the same time (queued
 * while the timer thread is held by a gate task) run in the timer's order, fixed-rate
 * runs catch up with exact scheduled times, fixed-delay runs are spaced by at least the
 * delay, cancellation and purge counts, the argument and state errors, and a task that
 * throws ends its timer. Every wait has a generous limit and only the outcome is printed.
 */
public class TimerTest {
    static final long LIMIT = 120000;

    static String name(Throwable t) {
        String n = t.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    /** Things that happened, in order, and a way to wait for a number of them. */
    static final class Log {
        private final List<String> events = new ArrayList<String>();

        synchronized void add(String event) {
            events.add(event);
            notifyAll();
        }

        synchronized List<String> await(int count) throws InterruptedException {
            long deadline = System.currentTimeMillis() + LIMIT;
            while (events.size() < count) {
                long left = deadline - System.currentTimeMillis();
                if (left <= 0) {
                    break;
                }
                wait(left);
            }
            return new ArrayList<String>(events);
        }
    }

    /** A task that holds the timer thread until it is opened. */
    static final class Gate extends TimerTask {
        private boolean running;
        private boolean open;

        public synchronized void run() {
            running = true;
            notifyAll();
            long deadline = System.currentTimeMillis() + LIMIT;
            while (!open && System.currentTimeMillis() < deadline) {
                try {
                    wait(deadline - System.currentTimeMillis());
                } catch (InterruptedException e) {
                    return;
                }
            }
        }

        synchronized void awaitRunning() throws InterruptedException {
            long deadline = System.currentTimeMillis() + LIMIT;
            while (!running && System.currentTimeMillis() < deadline) {
                wait(deadline - System.currentTimeMillis());
            }
        }

        synchronized void open() {
            open = true;
            notifyAll();
        }
    }

    static TimerTask recording(final Log log, final String label) {
        return new TimerTask() {
            public void run() {
                log.add(label + "@" + Thread.currentThread().getName());
            }
        };
    }

    static void sameTime() throws InterruptedException {
        Timer timer = new Timer();
        Gate gate = new Gate();
        timer.schedule(gate, 0);
        gate.awaitRunning();
        Log log = new Log();
        Date early = new Date(500);
        Date same = new Date(1000);
        Date late = new Date(1500);
        for (int i = 0; i < 12; i++) {
            timer.schedule(recording(log, "t" + i), same);
            if (i % 4 == 1) {
                timer.schedule(recording(log, "late" + i), late);
            }
            if (i % 5 == 3) {
                timer.schedule(recording(log, "early" + i), early);
            }
        }
        gate.open();
        System.out.println("same time, in the timer's order: " + log.await(17));
        timer.cancel();
    }

    static void fixedRate() throws InterruptedException {
        Timer timer = new Timer("rate", true);
        final Log log = new Log();
        final long base = System.currentTimeMillis() - 100000;
        TimerTask task = new TimerTask() {
            int runs;

            public void run() {
                log.add(String.valueOf((scheduledExecutionTime() - base) / 1000 + "/" + (scheduledExecutionTime() - base) % 1000));
                if (++runs == 5) {
                    log.add("cancel " + cancel() + " again " + cancel());
                }
            }
        };
        timer.scheduleAtFixedRate(task, new Date(base), 1000);
        System.out.println("fixed rate catching up, periods/remainder: " + log.await(6));
        timer.cancel();
    }

    static void fixedDelay() throws InterruptedException {
        Timer timer = new Timer(true);
        final long first = System.currentTimeMillis() - 5000;
        final long[] times = new long[4];
        final Log log = new Log();
        TimerTask task = new TimerTask() {
            int runs;

            public void run() {
                times[runs] = scheduledExecutionTime();
                if (++runs == times.length) {
                    cancel();
                    log.add("done");
                }
            }
        };
        timer.schedule(task, new Date(first), 5);
        log.await(1);
        boolean spaced = true;
        for (int i = 1; i < times.length; i++) {
            spaced &= times[i] >= times[i - 1] + 5;
        }
        // A fixed-delay run's scheduled time is when it began, after the (past) first time.
        System.out.println("fixed delay: first run's scheduled time after the first time " + (times[0] > first)
                + ", each later run at least the delay after the one before " + spaced);
        timer.cancel();
    }

    static void cancellation() throws InterruptedException {
        Timer timer = new Timer(true);
        Log log = new Log();
        TimerTask[] far = new TimerTask[5];
        for (int i = 0; i < far.length; i++) {
            far[i] = recording(log, "far" + i);
            timer.schedule(far[i], 3600000L + i);
        }
        // far0, due first, stays: the timer thread looks at the earliest task and may drop a
        // cancelled one itself, which would take it from purge's count.
        System.out.println("cancel far1 " + far[1].cancel() + " far2 " + far[2].cancel() + " far4 " + far[4].cancel()
                + " far2 again " + far[2].cancel() + " purge " + timer.purge() + " purge again " + timer.purge());
        TimerTask virgin = recording(log, "virgin");
        System.out.println("cancel of a task never scheduled " + virgin.cancel());
        TimerTask once = recording(log, "once");
        timer.schedule(once, 0);
        log.await(1);
        System.out.println("ran " + log.await(1) + " cancel after its only run " + once.cancel());
        TimerTask[] misuse = { once, far[1], virgin, far[0] };
        for (TimerTask t : misuse) {
            try {
                timer.schedule(t, 10);
                System.out.println("scheduled again");
            } catch (IllegalStateException e) {
                System.out.println("schedule again threw " + name(e) + ": " + e.getMessage());
            }
        }
        timer.cancel();
        timer.cancel();
        System.out.println("purge after cancel " + timer.purge());
        try {
            timer.schedule(recording(log, "late"), 10);
        } catch (IllegalStateException e) {
            System.out.println("schedule on a cancelled timer threw " + name(e) + ": " + e.getMessage());
        }
    }

    static void argumentErrors() {
        final Timer timer = new Timer(true);
        final TimerTask task = new TimerTask() {
            public void run() {
            }
        };
        Runnable[] cases = { new Runnable() { public void run() { timer.schedule(task, -1); } },
                new Runnable() { public void run() { timer.schedule(task, new Date(-5)); } },
                new Runnable() { public void run() { timer.schedule(task, 10, 0); } },
                new Runnable() { public void run() { timer.schedule(task, -10, 10); } },
                new Runnable() { public void run() { timer.schedule(task, new Date(), -1); } },
                new Runnable() { public void run() { timer.scheduleAtFixedRate(task, 10, -3); } },
                new Runnable() { public void run() { timer.scheduleAtFixedRate(task, -10, 3); } },
                new Runnable() { public void run() { timer.scheduleAtFixedRate(task, new Date(), 0); } },
                new Runnable() { public void run() { timer.schedule(task, Long.MAX_VALUE); } },
                new Runnable() { public void run() { timer.schedule(null, 10); } },
                new Runnable() { public void run() { timer.schedule(task, (Date) null); } } };
        for (int i = 0; i < cases.length; i++) {
            try {
                cases[i].run();
                System.out.println("case " + i + ": accepted");
            } catch (IllegalArgumentException e) {
                System.out.println("case " + i + ": " + name(e) + ": " + e.getMessage());
            } catch (NullPointerException e) {
                System.out.println("case " + i + ": " + name(e));
            }
        }
        System.out.println("the task is still unscheduled: cancel " + task.cancel());
        timer.cancel();
    }

    static void throwingTask() throws InterruptedException {
        final Log log = new Log();
        Thread.setDefaultUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
            public void uncaughtException(Thread t, Throwable e) {
                log.add("uncaught in " + t.getName() + ": " + e.getMessage());
            }
        });
        Timer timer = new Timer("thrower");
        final Thread[] thread = new Thread[1];
        timer.schedule(new TimerTask() {
            public void run() {
                thread[0] = Thread.currentThread();
                throw new RuntimeException("boom");
            }
        }, 0);
        System.out.println(log.await(1));
        thread[0].join(LIMIT);
        try {
            timer.schedule(recording(log, "after"), 10);
            System.out.println("scheduled after the failure");
        } catch (IllegalStateException e) {
            System.out.println("after a task threw: " + name(e) + ": " + e.getMessage());
        }
    }

    public static void main(String[] args) throws InterruptedException {
        sameTime();
        fixedRate();
        fixedDelay();
        cancellation();
        argumentErrors();
        throwingTask();
    }
}
