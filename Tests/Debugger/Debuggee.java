// The program the debugger tests attach to. Started with suspend=y it stops before main;
// with an argument its main thread loops in park(0) below three more park frames until a
// debugger sets the field release, so the debugger finds known frames and locals; with
// "wait" each round of the loop also runs a full collection.
public class Debuggee {
    static int counter = 7;
    static String greeting = "hello";
    static volatile boolean release;
    static volatile int collections;
    static boolean collect;

    int value;
    long big = 1234567890123L;
    double ratio = 2.5;
    float half = 1.5f;
    short small = -2;
    char letter = 'x';
    byte tiny = -3;
    boolean flag = true;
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
        // Collecting in each round lets a debugger watch objects go and ids stay.
        while (!release) {
            synchronized (Debuggee.class) {
                Debuggee.class.wait(100);
            }
            // A full collection (System.gc collects only when the heap asks for one).
            if (collect) {
                System.runFinalization();
                collections++;
            }
        }
        System.out.println("released with local=" + local + " label=" + label);
    }

    public static void main(String[] args) throws InterruptedException {
        Debuggee d = new Debuggee(42);
        int steps = 3;
        System.out.println("main starts, counter=" + counter);
        collect = args.length > 0 && args[0].equals("wait");
        if (args.length > 0) d.park(steps);
        System.out.println("value=" + d.value + " counter=" + counter + " greeting=" + greeting);
    }
}
