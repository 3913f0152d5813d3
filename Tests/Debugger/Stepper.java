// The program the breakpoint and stepping tests attach to. It prints "ready" and waits
// until a debugger sets go (so the debugger finds the class loaded; not with a second
// argument "direct"), then runs the work its argument names and prints what it computed:
// a wrong opcode under a breakpoint, or a hit that ran twice or not at all, shows in the
// result.
public class Stepper {
    static volatile boolean go;
    static volatile boolean finalized;
    static int total;
    int field;

    static int square(int x) {
        int y = x * x;
        return y;
    }

    int bump(int by) {
        field += by;
        return field;
    }

    static int noted(int x) {
        return x + 1;
    }

    static int twice(int x) {
        int y = square(x);
        y = y + square(x);
        return y;
    }

    static int risky(int x) {
        if (x > 2) throw new IllegalStateException("big");
        return x;
    }

    static int guarded(int x) {
        int r;
        try {
            r = risky(x);
        } catch (IllegalStateException e) {
            r = -1;
        }
        return r;
    }

    // Its initialiser runs when main first reads value.
    static class Later {
        static int value;

        static {
            value = square(6);
        }
    }

    // Calls into the class library, which a debugger's step filters usually leave out.
    static int library() {
        int n = String.valueOf(12345).length();
        return n + 1;
    }

    static synchronized void add(int amount) {
        total += amount;
    }

    // Runs on the finalizer thread, a system thread, which passes breakpoints.
    protected void finalize() {
        noted(0);
        finalized = true;
    }

    static void threads() throws InterruptedException {
        Thread[] workers = new Thread[8];
        for (int i = 0; i < workers.length; i++) {
            workers[i] = new Thread("worker" + i) {
                public void run() {
                    int sum = 0;
                    for (int k = 1; k <= 5; k++) sum += square(k);
                    add(sum);
                }
            };
        }
        for (int i = 0; i < workers.length; i++) workers[i].start();
        for (int i = 0; i < workers.length; i++) workers[i].join();
    }

    static Object sink;

    // Overwrites stack words a dropped reference may still sit in: the collector scans
    // thread stacks conservatively.
    static int scrub(int depth) {
        int[] local = new int[4];
        local[0] = depth;
        return depth == 0 ? local[0] : scrub(depth - 1) + local[0];
    }

    static void makeGarbage() {
        for (int i = 0; i < 16; i++) new Stepper();
    }

    static void finalizer() throws InterruptedException {
        makeGarbage();
        for (int round = 0; round < 500 && !finalized; round++) {
            for (int i = 0; i < 200; i++) sink = new int[16];
            sink = null;
            scrub(100);
            System.gc();
            System.runFinalization();
            Thread.sleep(20);
        }
        System.out.println("finalized=" + finalized);
        total = noted(1);
    }

    public static void main(String[] args) throws Exception {
        System.out.println("ready");
        while (!go && args.length < 2) Thread.sleep(20);
        String mode = args[0];
        if (mode.equals("count")) {
            for (int i = 1; i <= 5; i++) total += square(i);
        } else if (mode.equals("quicken")) {
            Stepper s = new Stepper();
            for (int i = 1; i <= 3; i++) total = total * 100 + s.bump(i);
        } else if (mode.equals("threads")) {
            threads();
        } else if (mode.equals("system")) {
            finalizer();
        } else if (mode.equals("step")) {
            total = twice(3);
            total = total + twice(4);
        } else if (mode.equals("throw")) {
            total = guarded(5) * 10 + guarded(1);
        } else if (mode.equals("library")) {
            total = library();
        } else if (mode.equals("init")) {
            total = Later.value + 1;
        }
        System.out.println("done total=" + total);
    }
}
