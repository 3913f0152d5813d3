// The program the event tests attach to. Each step raises known events in a known order:
// Checkpoint.reached marks the points where the debugger stops the program, the two
// objects' add changes and reads their field, Util.work runs on main and on a worker
// thread, one exception is caught and one ends the thread "crasher".
package demo;

public class Events {
    static Events first;
    static int counter;

    int value;
    final String name;

    public Events(String name) {
        this.name = name;
    }

    int add(int x) {
        value += x;
        return value;
    }

    static int twice(int x) {
        return 2 * x;
    }

    static int fail(String why) {
        throw new IllegalStateException(why);
    }

    public String toString() {
        return name + "=" + value;
    }

    public static void main(String[] args) throws Exception {
        Events a = new Events("a");
        Events b = new Events("b");
        first = a;
        Checkpoint.reached("start");
        for (int i = 1; i <= 5; i++) {
            a.add(i);
            b.add(i);
        }
        for (int i = 0; i < 5; i++) Util.work(i);
        other.Util.work(1);
        try {
            fail("caught");
        } catch (IllegalStateException e) {
            counter++;
        }
        Thread worker = new Thread(new Runnable() {
            public void run() {
                Util.work(100);
            }
        }, "worker");
        worker.start();
        worker.join();
        Thread crasher = new Thread(new Runnable() {
            public void run() {
                fail("uncaught");
            }
        }, "crasher");
        crasher.start();
        crasher.join();
        Checkpoint.reached("end");
        System.out.println("done " + a + " " + b + " " + counter);
    }
}
