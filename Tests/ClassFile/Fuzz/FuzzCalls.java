// A seed of the run-time fuzz: static, virtual, interface, super and private calls with
// arguments and results of every kind, constructors and nested classes.
public class FuzzCalls extends FuzzBase implements Comparable {
    private int runs;

    public FuzzCalls(int start) {
        super("calls");
        runs = start;
    }

    public int compareTo(Object other) { return runs - ((FuzzCalls) other).runs; }

    long twice(long x) { return 2 * x; }

    private static double half(double x) { return x / 2; }

    String describe() { return "calls:" + super.describe(); }

    static String join(String a, int b, long c, float d, double e, Object f) {
        return a + b + c + d + e + f;
    }

    static class Counter implements Runnable {
        final FuzzCalls owner;
        Counter(FuzzCalls owner) { this.owner = owner; }
        public void run() { owner.runs++; }
        void fire(int times) { for (int i = 0; i < times; i++) run(); }
    }

    public static String run() {
        FuzzCalls a = new FuzzCalls(1);
        FuzzCalls b = new FuzzCalls(5);
        new Counter(a).fire(3);
        Runnable r = new Counter(b);
        r.run();
        Comparable c = a;
        int order = c.compareTo(b);
        FuzzBase base = a;
        return join(base.describe(), order, a.twice(21), 0.25f, half(3.0), b.describe()) + base.hashBase();
    }
}

class FuzzBase {
    final String tag;
    FuzzBase(String tag) { this.tag = tag; }
    String describe() { return tag; }
    int hashBase() { return tag.length(); }
}
