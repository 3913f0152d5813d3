import java.util.Iterator;
import java.util.LinkedList;

// A linked list of a million boxed values stays whole through full collections: the
// collector marks a chain of a million links, each holding one more object of its own.
public class GCLargeList {
    static final int N = 1000000;

    static long sum(LinkedList<Integer> list) {
        long sum = 0;
        for (Iterator<Integer> it = list.iterator(); it.hasNext();) sum += it.next().intValue();
        return sum;
    }

    static Object junk;

    // System.gc() may leave the collection to the heap's own judgement. Filling the free
    // space with short-lived large arrays (never young) makes sure that a full collection
    // runs while the graph is live, in every collector.
    static void collect() {
        System.gc();
        long free = Runtime.getRuntime().freeMemory();
        for (long filled = 0; filled <= free; filled += 256 * 1024) junk = new byte[256 * 1024];
        junk = null;
    }

    public static void main(String[] args) {
        LinkedList<Integer> list = new LinkedList<Integer>();
        for (int i = 0; i < N; i++) list.add(Integer.valueOf(i * 3 - 7));
        collect();
        System.out.println("size " + list.size() + ", sum " + sum(list));
        System.out.println("first " + list.getFirst() + ", last " + list.getLast());

        // Half of the links become garbage; the other half must survive another collection.
        int removed = 0;
        for (Iterator<Integer> it = list.iterator(); it.hasNext();) {
            if ((it.next().intValue() & 1) == 0) {
                it.remove();
                removed++;
            }
        }
        collect();
        System.out.println("removed " + removed + ", size " + list.size() + ", sum " + sum(list));
    }
}
