import orvo.lang.VMSupport;

/**
 * Memory profiles of a heap that holds a known number of Marker objects: the text form,
 * the tagged form and the detailed text form, each into a file named from its argument.
 */
public class MemoryTarget {
    static class Marker {
        Object next;
        int value;
    }

    static Marker[] markers;
    static String longText;

    public static void main(String[] args) {
        int count = Integer.parseInt(args[0]);
        markers = new Marker[count];
        for (int i = 0; i < count; i++) {
            markers[i] = new Marker();
            markers[i].value = i;
        }
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 300; i++) text.append((char) ('a' + i % 26));
        longText = text.toString();
        VMSupport.dumpHeap("text", false, false);
        VMSupport.dumpHeap("tagged", false, true);
        VMSupport.dumpHeap("detail", true, false);
        System.out.println("markers " + markers.length);
    }
}
