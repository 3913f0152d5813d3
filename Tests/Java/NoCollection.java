// -Xnogc: no collection ever runs (with -verbose:gc a collection would print its line),
// neither when the heap fills nor when one is asked for, so allocating far more garbage
// than the heap holds ends in OutOfMemoryError.
//
// The garbage fills the heap up to a margin, so that the exceptions and the printing
// after it find room whatever start-up left in the heap: how much that is changes with
// the size of the class library.
public class NoCollection {
    public static void main(String[] args) {
        Runtime runtime = Runtime.getRuntime();
        long allocated = 0;
        System.gc();
        while (runtime.freeMemory() > 40000) {
            byte[] garbage = new byte[10000];
            allocated += garbage.length;
        }
        try {
            byte[] more = new byte[100000];
            System.out.println("allocated with the heap full: " + more.length);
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
