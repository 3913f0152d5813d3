import java.lang.reflect.Array;
import java.util.concurrent.CyclicBarrier;

/**
 * Several threads ask for the same array classes of boot classes at the same moment, so
 * that more than one of them makes a record and all but one record are dropped. The
 * dropped records then die in a collection, their memory is reused, and threads that end
 * afterwards walk every lock of the VM: a dropped record that still had its lock on that
 * walk crashed the VM.
 */
public class ArrayClassRace {
    static final int THREADS = 6;
    static final int DEPTH = 200;
    static final Class<?>[] ELEMENTS = {int.class, long.class, byte.class, char.class, String.class,
            Object.class, Thread.class, StringBuilder.class};

    public static void main(String[] args) throws Exception {
        final CyclicBarrier start = new CyclicBarrier(THREADS);
        final Class<?>[][] seen = new Class<?>[THREADS][];
        Thread[] racers = new Thread[THREADS];
        for (int i = 0; i < THREADS; i++) {
            final int index = i;
            racers[i] = new Thread() {
                public void run() {
                    Class<?>[] mine = new Class<?>[ELEMENTS.length * DEPTH];
                    try {
                        for (int e = 0; e < ELEMENTS.length; e++) {
                            Class<?> c = ELEMENTS[e];
                            start.await();
                            for (int d = 0; d < DEPTH; d++) {
                                c = Array.newInstance(c, 0).getClass();
                                mine[e * DEPTH + d] = c;
                            }
                        }
                    } catch (Exception x) {
                        System.out.println("racer failed: " + x);
                    }
                    seen[index] = mine;
                }
            };
            racers[i].start();
        }
        for (Thread t : racers) {
            t.join();
        }
        boolean same = true;
        for (int i = 1; i < THREADS; i++) {
            for (int k = 0; k < seen[0].length; k++) {
                same &= seen[i][k] == seen[0][k];
            }
        }
        System.out.println("every thread got the same classes: " + same);
        Class<?> deepest = seen[0][DEPTH - 1];
        System.out.println("depth 200 of int: " + deepest.getName().length() + " characters, component "
                + deepest.getComponentType().getName().length());

        // Let the dropped records die and their memory be taken by text, then end threads.
        for (int round = 0; round < 5; round++) {
            System.gc();
            StringBuilder filler = new StringBuilder();
            for (int i = 0; i < 20000; i++) {
                filler.append("text that reuses freed memory ");
                if (filler.length() > 4000) {
                    filler = new StringBuilder();
                }
            }
            Thread[] enders = new Thread[8];
            for (int i = 0; i < enders.length; i++) {
                enders[i] = new Thread() {
                    public void run() {
                        Thread.yield();
                    }
                };
                enders[i].start();
            }
            for (Thread t : enders) {
                t.join();
            }
        }
        System.out.println("threads ended after the collections");
    }
}
