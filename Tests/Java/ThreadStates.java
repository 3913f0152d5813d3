// Thread.getState through a thread's life: NEW, RUNNABLE, BLOCKED on a monitor another
// thread holds (also when a notified waiter must take the monitor back), WAITING in wait()
// and join(), TIMED_WAITING in sleep and timed waits, TERMINATED. Each state is awaited by
// polling with a generous limit, never by a timed guess. Then thread groups: enumeration,
// counts, parentOf, interrupt, maximum priorities, list, destroy and daemon groups, and
// the uncaught-exception handlers' order: the thread's own, its group's, the default.
public class ThreadStates {
    static final Object LOCK = new Object();
    static volatile boolean release;

    static void await(Thread t, Thread.State state) throws InterruptedException {
        for (int i = 0; i < 200000 && t.getState() != state; i++) {
            Thread.sleep(1);
        }
        System.out.println(t.getName() + " " + t.getState());
    }

    public static void main(String[] args) throws Exception {
        Thread blocked = new Thread("blocked") {
            public void run() {
                synchronized (LOCK) {
                    release = true;
                }
            }
        };
        System.out.println(blocked.getName() + " " + blocked.getState() + ", current " + Thread.currentThread().getState());
        synchronized (LOCK) {
            blocked.start();
            await(blocked, Thread.State.BLOCKED);
        }
        blocked.join();
        await(blocked, Thread.State.TERMINATED);

        Thread waiting = new Thread("waiting") {
            public void run() {
                synchronized (LOCK) {
                    try {
                        LOCK.wait();
                    } catch (InterruptedException e) {
                        System.out.println("unexpected interrupt");
                    }
                }
            }
        };
        waiting.start();
        await(waiting, Thread.State.WAITING);
        synchronized (LOCK) {
            LOCK.notifyAll();
            // Notified, the waiter must take the monitor back from this thread first.
            await(waiting, Thread.State.BLOCKED);
        }
        waiting.join();

        Thread sleeping = new Thread("sleeping") {
            public void run() {
                try {
                    Thread.sleep(1000000);
                } catch (InterruptedException e) {
                    System.out.println("sleeper interrupted");
                }
            }
        };
        sleeping.start();
        await(sleeping, Thread.State.TIMED_WAITING);
        final Thread target = sleeping;
        Thread joining = new Thread("joining") {
            public void run() {
                try {
                    target.join();
                } catch (InterruptedException e) {
                    System.out.println("joiner interrupted");
                }
            }
        };
        joining.start();
        await(joining, Thread.State.WAITING);
        sleeping.interrupt();
        joining.join();
        await(sleeping, Thread.State.TERMINATED);

        Thread timed = new Thread("timed") {
            public void run() {
                synchronized (LOCK) {
                    while (!release) {
                        try {
                            LOCK.wait(1000000);
                        } catch (InterruptedException e) {
                            return;
                        }
                    }
                }
            }
        };
        release = false;
        timed.start();
        await(timed, Thread.State.TIMED_WAITING);
        synchronized (LOCK) {
            release = true;
            LOCK.notifyAll();
        }
        timed.join();
        System.out.println("timed " + timed.getState() + " alive " + timed.isAlive());

        groups();
        handlers();
    }

    static void groups() throws Exception {
        ThreadGroup top = new ThreadGroup("top");
        ThreadGroup sub = new ThreadGroup(top, "sub");
        final Object gate = new Object();
        final boolean[] interrupted = new boolean[3];
        Thread[] members = new Thread[3];
        for (int i = 0; i < members.length; i++) {
            final int id = i;
            members[i] = new Thread(i == 0 ? top : sub, "member" + i) {
                public void run() {
                    synchronized (gate) {
                        try {
                            // Waits may end without a notification: only the interruption ends this one.
                            while (true) {
                                gate.wait();
                            }
                        } catch (InterruptedException e) {
                            interrupted[id] = true;
                        }
                    }
                }
            };
        }
        System.out.println("before start: " + top.activeCount() + " " + top.activeGroupCount());
        for (Thread t : members) {
            t.start();
        }
        for (Thread t : members) {
            await(t, Thread.State.WAITING);
        }
        Thread[] all = new Thread[10];
        int n = top.enumerate(all);
        Thread[] own = new Thread[10];
        int m = top.enumerate(own, false);
        ThreadGroup[] groups = new ThreadGroup[5];
        System.out.println("threads " + top.activeCount() + " enumerated " + n + " own " + m + " " + own[0].getName()
                + " groups " + top.enumerate(groups) + " " + groups[0].getName() + " parentOf " + top.parentOf(sub) + " "
                + sub.parentOf(top) + " " + top.parentOf(top));
        Thread[] small = new Thread[1];
        System.out.println("into a small array " + top.enumerate(small));
        top.list();
        sub.setMaxPriority(3);
        top.setMaxPriority(7);
        System.out.println(top + " " + sub + " " + members[1].getPriority());
        top.setMaxPriority(2);
        System.out.println(top + " " + sub);
        top.interrupt();
        for (Thread t : members) {
            t.join();
        }
        System.out.println("interrupted " + interrupted[0] + " " + interrupted[1] + " " + interrupted[2] + ", after: "
                + top.activeCount() + " destroyed " + top.isDestroyed());
        try {
            top.destroy();
            System.out.println("destroyed " + top.isDestroyed() + " " + sub.isDestroyed() + " " + top.activeGroupCount());
            new Thread(top, "late");
        } catch (IllegalThreadStateException e) {
            System.out.println("IllegalThreadStateException");
        }
        try {
            top.destroy();
        } catch (IllegalThreadStateException e) {
            System.out.println("twice: IllegalThreadStateException");
        }
        ThreadGroup daemon = new ThreadGroup("daemon");
        daemon.setDaemon(true);
        Thread brief = new Thread(daemon, "brief");
        brief.start();
        brief.join();
        for (int i = 0; i < 200000 && !daemon.isDestroyed(); i++) {
            Thread.sleep(1);
        }
        System.out.println("daemon group destroyed with its last thread: " + daemon.isDestroyed());
    }

    static void handlers() throws Exception {
        final StringBuilder log = new StringBuilder();
        ThreadGroup handling = new ThreadGroup("handling") {
            public void uncaughtException(Thread t, Throwable e) {
                log.append("group saw ").append(e.getMessage()).append(" in ").append(t.getName()).append("; ");
            }
        };
        Thread.setDefaultUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
            public void uncaughtException(Thread t, Throwable e) {
                log.append("default saw ").append(e.getMessage()).append("; ");
            }
        });
        Thread grouped = new Thread(handling, new Runnable() {
            public void run() {
                throw new IllegalStateException("one");
            }
        }, "grouped");
        grouped.start();
        grouped.join();
        Thread own = new Thread(handling, new Runnable() {
            public void run() {
                throw new IllegalStateException("two");
            }
        }, "own");
        own.setUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
            public void uncaughtException(Thread t, Throwable e) {
                log.append("own saw ").append(e.getMessage()).append("; ");
            }
        });
        System.out.println("own handler set: " + (own.getUncaughtExceptionHandler() != handling));
        own.start();
        own.join();
        Thread plain = new Thread(new Runnable() {
            public void run() {
                throw new IllegalStateException("three");
            }
        }, "plain");
        System.out.println("plain handler is its group: " + (plain.getUncaughtExceptionHandler() == plain.getThreadGroup()));
        plain.start();
        plain.join();
        Thread.setDefaultUncaughtExceptionHandler(null);
        Thread dying = new Thread(new Runnable() {
            public void run() {
                throw new ThreadDeath();
            }
        }, "dying");
        dying.start();
        dying.join();
        System.out.println(log + "default now " + Thread.getDefaultUncaughtExceptionHandler());
    }
}
