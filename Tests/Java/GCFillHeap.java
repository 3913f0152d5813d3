import java.util.ArrayList;
import java.util.LinkedList;

// Filling the heap with a long linked list ends in OutOfMemoryError, which the program
// catches; once it has let go of the list, it can allocate again, several times over.
// The list is cleared, not just dropped: see known_differences.txt.
public class GCFillHeap {
    public static void main(String[] args) {
        for (int round = 0; round < 3; round++) {
            LinkedList<Object> fill = new LinkedList<Object>();
            boolean caught = false;
            try {
                for (int i = 0;; i++) fill.add(new int[] { i });
            } catch (OutOfMemoryError e) {
                caught = true;
                fill.clear();
            }
            System.out.println("round " + round + ": OutOfMemoryError caught: " + caught + ", list size "
                    + fill.size());
            ArrayList<Integer> again = new ArrayList<Integer>();
            for (int i = 0; i < 100000; i++) again.add(Integer.valueOf(i));
            long sum = 0;
            for (int i = 0; i < again.size(); i++) sum += again.get(i).intValue();
            System.out.println("allocated again: " + again.size() + " values, sum " + sum);
        }
    }
}
