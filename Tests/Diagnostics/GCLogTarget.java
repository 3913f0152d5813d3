import java.lang.ref.WeakReference;

/**
 * Collections for the GC log: each round allocates a known number of Garbage objects,
 * drops them and forces a collection; one round also clears a weak reference. With the
 * argument "many" the rounds are large enough to fill the log file past its rotation size.
 */
public class GCLogTarget {
    static class Garbage {
        int value;
        Garbage(int value) { this.value = value; }
    }

    static Object keep;

    public static void main(String[] args) {
        boolean many = args.length > 0 && args[0].equals("many");
        int rounds = many ? 24 : 6;
        int perRound = many ? 20000 : 500;
        WeakReference<Object> weak = new WeakReference<Object>(new Object());
        for (int round = 0; round < rounds; round++) {
            Garbage[] batch = new Garbage[perRound];
            for (int i = 0; i < perRound; i++) batch[i] = new Garbage(i);
            keep = batch;
            keep = null;
            batch = null;
            // A forced full collection (System.gc() may find none due).
            System.runFinalization();
        }
        System.out.println("rounds " + rounds + " per round " + perRound + " weak cleared " + (weak.get() == null));
    }
}
