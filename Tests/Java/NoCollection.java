// -Xnogc: no collection ever runs (with -verbose:gc a collection would print its line),
// neither when the heap fills nor when one is asked for, so allocating far more garbage
// than the heap holds ends in OutOfMemoryError. What is left of the heap then depends on
// how much start-up used, so the lines printed after it are encoded beforehand and
// written as bytes, which needs no allocation.
public class NoCollection {
    public static void main(String[] args) {
        byte[] collected = "10 MB of garbage allocated\n".getBytes();
        byte[] nothingCollected = "OutOfMemoryError: nothing was collected\n".getBytes();
        byte[] usedUp = "the heap was used up first\n".getBytes();
        byte[] tooLittle = "too little was allocated\n".getBytes();
        byte[] stillFull = "still OutOfMemoryError after System.gc()\n".getBytes();
        long allocated = 0;
        System.gc();
        try {
            for (int i = 0; i < 1000; i++) {
                byte[] garbage = new byte[10000];
                allocated += garbage.length;
            }
            System.out.write(collected, 0, collected.length);
        } catch (OutOfMemoryError e) {
            System.out.write(nothingCollected, 0, nothingCollected.length);
        }
        byte[] verdict = allocated > 300000 ? usedUp : tooLittle;
        System.out.write(verdict, 0, verdict.length);
        System.gc();
        try {
            byte[] more = new byte[100000];
            System.out.println("allocated after System.gc(): " + more.length);
        } catch (OutOfMemoryError e) {
            System.out.write(stillFull, 0, stillFull.length);
        }
    }
}
