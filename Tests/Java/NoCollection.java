// -Xnogc: no collection ever runs (with -verbose:gc a collection would print its line),
// neither when the heap fills nor when one is asked for, so allocating far more garbage
// than the heap holds ends in OutOfMemoryError.
public class NoCollection {
    public static void main(String[] args) {
        long allocated = 0;
        System.gc();
        try {
            for (int i = 0; i < 1000; i++) {
                byte[] garbage = new byte[10000];
                allocated += garbage.length;
            }
            System.out.println("10 MB of garbage allocated");
        } catch (OutOfMemoryError e) {
            System.out.println("OutOfMemoryError: nothing was collected");
        }
        System.out.println(allocated > 300000 ? "the heap was used up first" : "too little was allocated");
        System.gc();
        try {
            byte[] more = new byte[100000];
            System.out.println("allocated after System.gc(): " + more.length);
        } catch (OutOfMemoryError e) {
            System.out.println("still OutOfMemoryError after System.gc()");
        }
    }
}
