// An array of two million references stays whole through explicit collections: leaves
// (boxed values, strings, primitive arrays) beside small objects that refer to more
// objects, with gaps of null.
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

    static Object make(int i) {
        switch (i % 5) {
            case 0: return Integer.valueOf(i);
            case 1: return new Pair(Integer.valueOf(i), new Pair(new int[] { i }, null));
            case 2: return "s" + (i % 100);
            case 3: return new long[] { i, -i };
            default: return null;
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

    public static void main(String[] args) {
        Object[] array = new Object[N];
        for (int i = 0; i < N; i++) array[i] = make(i);
        System.gc();
        System.out.println("length " + array.length + ", check " + check(array));
        for (int i = 0; i < N; i += 2) array[i] = null;
        System.gc();
        System.out.println("after dropping half: check " + check(array));
        for (int i = 0; i < N; i += 2) array[i] = make(i + 3);
        System.gc();
        System.out.println("after refilling: check " + check(array));
    }
}
