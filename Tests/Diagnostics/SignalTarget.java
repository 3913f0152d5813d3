import java.io.BufferedReader;
import java.io.InputStreamReader;
import orvo.lang.VMSupport;

/** The program the signal tests send signals to. It prints "ready" once its threads are
 *  in place and then waits for a line on standard input, so the test decides when it
 *  ends. Runs from the boot class path (forceCrash serves only that). */
public class SignalTarget {
    static final Object lock = new Object();
    static volatile boolean stop;

    public static void main(String[] args) throws Exception {
        String mode = args.length > 0 ? args[0] : "wait";
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in));
        if (mode.equals("crash")) {
            System.out.println("ready");
            VMSupport.forceCrash();
        }
        if (mode.equals("collect-then-crash")) {
            // A forced full collection first, so that the GC log holds a buffer.
            System.runFinalization();
            System.out.println("ready");
            VMSupport.forceCrash();
        }
        if (mode.equals("interrupt")) {
            Runtime.getRuntime().addShutdownHook(new Thread() {
                public void run() {
                    System.out.println("hook ran");
                }
            });
        }
        Thread helper = null;
        if (mode.equals("busy")) {
            helper = new Thread("alloc (x) )") {
                public void run() {
                    long kept = 0;
                    while (!stop) {
                        byte[][] garbage = new byte[64][];
                        for (int i = 0; i < garbage.length; i++) garbage[i] = new byte[i * 16];
                        kept += garbage[63].length;
                        synchronized (lock) {
                            kept++;
                        }
                    }
                    System.out.println("allocator stopped " + (kept > 0));
                }
            };
        } else {
            helper = new Thread("waiter (one) )") {
                public void run() {
                    synchronized (lock) {
                        try {
                            lock.wait();
                        } catch (InterruptedException e) {
                            System.out.println("waiter interrupted");
                        }
                    }
                }
            };
        }
        helper.start();
        synchronized (SignalTarget.class) {
            while (mode.equals("wait") && helper.getState() != Thread.State.WAITING) Thread.yield();
            System.out.println("ready");
            String line = in.readLine();
            System.out.println("read " + line);
        }
        stop = true;
        helper.interrupt();
        helper.join();
        System.out.println("done");
    }
}
