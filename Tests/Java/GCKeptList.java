// A linked structure kept alive across many collections: a list of nodes, each holding
// an array and a string, is checked after every round of garbage (run with a heap of
// 1200 KB, about half of which start-up and the class library's index take).
public class GCKeptList {
    static final class Node {
        final int value;
        final Node next;
        final int[] data;
        final String label;
        Node(int value, Node next) {
            this.value = value;
            this.next = next;
            data = new int[value % 5 + 1];
            for (int i = 0; i < data.length; i++) data[i] = value * (i + 1);
            label = "n" + value;
        }
    }

    static long checksum(Node head) {
        long sum = 0;
        for (Node n = head; n != null; n = n.next) {
            sum = sum * 31 + n.value;
            for (int i = 0; i < n.data.length; i++) sum += n.data[i];
            sum += n.label.hashCode();
        }
        return sum;
    }

    public static void main(String[] args) {
        Node head = null;
        for (int i = 1; i <= 3000; i++) head = new Node(i, head);
        long first = checksum(head);
        System.out.println("checksum " + first);
        int same = 0;
        for (int round = 0; round < 30; round++) {
            for (int k = 0; k < 200; k++) {
                char[] garbage = new char[500];
                garbage[k] = 'x';
                new StringBuffer("garbage").append(k).append(garbage[k]).toString();
            }
            if (checksum(head) == first) same++;
        }
        System.out.println("unchanged after " + same + " of 30 rounds");
    }
}
