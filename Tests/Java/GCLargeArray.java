// An array of two million references stays whole through explicit collections. Most slots
// share a few hundred leaves (boxed values, strings), so that the marker walks two million
// slots of mostly marked objects; every sixteenth slot holds a small object that refers to
// more objects, and gaps of null lie between.
public class GCLargeArray {
    static final int N = 2000000;

    static final class Pair {
        final Object first;
        final Pair rest;

        Pair(Object first, Pair rest) {
            this.first = first;
            this.rest = rest;
        }
    }

    static final Object[] SHARED = new Object[256];

    static Object make(int i) {
        switch (i & 15) {
            case 0: return new Pair(Integer.valueOf(i), new Pair(new int[] { i }, null));
            case 8: return new long[] { i, -i };
            case 4:
            case 12: return null;
            default: return SHARED[i & 255];
        }
    }

    static long check(Object[] array) {
        long sum = 0;
        for (int i = 0; i < array.length; i++) {
            Object o = array[i];
            if (o instanceof Integer) {
                sum += ((Integer) o).intValue();
            } else if (o instanceof Pair) {
                Pair p = (Pair) o;
                sum += ((Integer) p.first).intValue() + ((int[]) p.rest.first)[0];
            } else if (o instanceof String) {
                sum += ((String) o).length();
            } else if (o instanceof long[]) {
                long[] l = (long[]) o;
                sum += l[0] + l[1] + 1;
            }
        }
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
        for (int i = 0; i < SHARED.length; i++) SHARED[i] = (i & 1) == 0 ? (Object) Integer.valueOf(i * 1000) : "s" + i;
        Object[] array = new Object[N];
        for (int i = 0; i < N; i++) array[i] = make(i);
        collect();
        System.out.println("length " + array.length + ", check " + check(array));
        for (int i = 0; i < N; i += 2) array[i] = null;
        collect();
        System.out.println("after dropping half: check " + check(array));
        for (int i = 0; i < N; i += 2) array[i] = make(i + 16);
        collect();
        System.out.println("after refilling: check " + check(array));
    }
}
