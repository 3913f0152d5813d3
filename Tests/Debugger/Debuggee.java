// The program the debugger tests attach to. Started with suspend=y it stops before main;
// with the marker argument "wait" its main thread waits on a lock until the debugger sets
// the field release, so the debugger finds a known frame with known locals.
public class Debuggee {
    static int counter = 7;
    static String greeting = "hello";
    static volatile boolean release;

    int value;
    long big = 1234567890123L;
    double ratio = 2.5;
    int[] numbers = {3, 1, 4, 1, 5};
    String[] words = {"alpha", null, "gamma"};

    Debuggee(int value) {
        this.value = value;
    }

    static int twice(int x) {
        return 2 * x;
    }

    int plus(int x) {
        return value + x;
    }

    void park(int depth) throws InterruptedException {
        int local = depth * 10;
        String label = "depth" + depth;
        if (depth > 0) {
            park(depth - 1);
            return;
        }
        synchronized (Debuggee.class) {
            while (!release) Debuggee.class.wait(200);
        }
        System.out.println("released with local=" + local + " label=" + label);
    }

    public static void main(String[] args) throws InterruptedException {
        Debuggee d = new Debuggee(42);
        int steps = 3;
        System.out.println("main starts, counter=" + counter);
        if (args.length > 0 && args[0].equals("wait")) d.park(steps);
        System.out.println("value=" + d.value + " counter=" + counter + " greeting=" + greeting);
    }
}
