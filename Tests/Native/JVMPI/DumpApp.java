// A program of known heap and monitor state for the profiler agent's dumps. "heap": keeps
// count Marked objects with field values derived from their index, each made after a Junk
// object of its size; the Junk objects die together, so that a compacting collection moves
// the Marked objects into their places, then starts the thread "dump-heap". "monitors":
// the main thread's wait on the Guard ends by its pending interrupt; then one thread waits
// on the Guard, one holds it and one is blocked entering it while the thread
// "dump-monitors" runs. "quit": prints "ready" and waits for a line on standard input.
public class DumpApp {
    static class Marked {
        int a;
        long b;
        Object c;
        short s;
        char ch;
        boolean z;
        byte y;
        float f;
        double d;
    }

    // The size of Marked, so that the collector can move Marked objects into Junk's places.
    static class Junk {
        int a;
        long b;
        Object c;
        short s;
        char ch;
        boolean z;
        byte y;
        float f;
        double d;
    }

    static class Guard {
        int id = 7;
    }

    static Object[] keep;
    static Guard guard;
    static final Object gate = new Object();
    static volatile boolean holderIn;
    static volatile boolean release;

    public static void main(String[] args) throws Exception {
        String mode = args[0];
        if (mode.equals("heap")) heap(Integer.parseInt(args[1]));
        else if (mode.equals("monitors")) monitors();
        else if (mode.equals("quit")) quit();
        System.out.println("done");
    }

    static void heap(int count) throws Exception {
        Marked[] marked = new Marked[count];
        Junk[] junk = new Junk[count];
        for (int i = 0; i < count; i++) {
            junk[i] = new Junk();
            Marked m = new Marked();
            m.a = i;
            m.b = (1L << 40) + i;
            m.c = i % 2 == 0 ? "even" : null;
            m.s = (short) -i;
            m.ch = (char) ('A' + i % 26);
            m.z = i % 2 == 0;
            m.y = (byte) (i * 3);
            m.f = i + 0.5f;
            m.d = i * 0.25;
            marked[i] = m;
        }
        keep = marked;
        junk = null;
        // A full collection whatever the heap's state (System.gc may find none due).
        System.runFinalization();
        runNamed("dump-heap");
    }

    static void monitors() throws Exception {
        guard = new Guard();
        synchronized (guard) {
            Thread.currentThread().interrupt();
            try {
                guard.wait();
            } catch (InterruptedException e) {
                System.out.println("wait interrupted");
            }
        }
        Thread waiter = new Thread(new Runnable() {
            public void run() {
                synchronized (guard) {
                    try {
                        guard.wait();
                    } catch (InterruptedException e) {
                        System.out.println("waiter interrupted");
                    }
                }
            }
        }, "waiter");
        waiter.start();
        until(waiter, Thread.State.WAITING);
        Thread holder = new Thread(new Runnable() {
            public void run() {
                synchronized (guard) {
                    holderIn = true;
                    synchronized (gate) {
                        while (!release) {
                            try {
                                gate.wait();
                            } catch (InterruptedException e) {
                                System.out.println("holder interrupted");
                            }
                        }
                    }
                    guard.notifyAll();
                }
            }
        }, "holder");
        holder.start();
        while (!holderIn) Thread.sleep(5);
        until(holder, Thread.State.WAITING);
        Thread blocked = new Thread(new Runnable() {
            public void run() {
                synchronized (guard) {
                    guard.id++;
                }
            }
        }, "blocked");
        blocked.start();
        until(blocked, Thread.State.BLOCKED);
        runNamed("dump-monitors");
        synchronized (gate) {
            release = true;
            gate.notifyAll();
        }
        waiter.join();
        holder.join();
        blocked.join();
        System.out.println("guard " + guard.id);
    }

    static void quit() throws Exception {
        System.out.println("ready");
        System.out.flush();
        while (System.in.read() != '\n') {
        }
    }

    static void until(Thread thread, Thread.State state) throws InterruptedException {
        while (thread.getState() != state) Thread.sleep(5);
    }

    static void runNamed(String name) throws InterruptedException {
        Thread thread = new Thread(new Runnable() {
            public void run() {
            }
        }, name);
        thread.start();
        thread.join();
    }
}
