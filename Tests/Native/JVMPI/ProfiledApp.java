// A program of known behaviour for the profiler agent: it makes a counted number of
// Marked objects in makeMarked, two int arrays of known lengths, two named threads, loads
// one class by name, and asks for a collection.
public class ProfiledApp {
    static class Marked {
        int a;
        long b;
        Object c;
    }

    static class Lazy {
        static int touched = 1;
    }

    static Object keep;

    static Marked makeMarked() {
        return new Marked();
    }

    public static void main(String[] args) throws Exception {
        int count = Integer.parseInt(args[0]);
        for (int i = 0; i < count; i++) {
            keep = makeMarked();
        }
        keep = new int[10];
        keep = new int[20];
        Thread first = new Thread(new Runnable() {
            public void run() {
                keep = new Object();
            }
        }, "worker-1");
        Thread second = new Thread(new Runnable() {
            public void run() {
                keep = new StringBuffer("worker");
            }
        }, "worker-2");
        first.start();
        second.start();
        first.join();
        second.join();
        Class.forName("ProfiledApp$Lazy");
        System.gc();
        System.out.println("done");
    }
}
