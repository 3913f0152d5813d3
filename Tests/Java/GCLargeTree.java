// A complete binary tree of depth 22 (4,194,303 nodes) stays whole through explicit
// collections, and so does what is left after one side is cut off.
public class GCLargeTree {
    static final class Node {
        Node left, right;
        final int value;

        Node(Node left, Node right, int value) {
            this.left = left;
            this.right = right;
            this.value = value;
        }
    }

    static int next;

    static Node build(int depth) {
        if (depth == 0) return null;
        Node left = build(depth - 1);
        Node right = build(depth - 1);
        return new Node(left, right, next++);
    }

    // Nodes, the sum of their values and the depth of the leftmost path, in one walk.
    static String describe(Node root) {
        long[] totals = new long[2];
        walk(root, totals);
        int depth = 0;
        for (Node node = root; node != null; node = node.left) depth++;
        return "nodes " + totals[0] + ", sum " + totals[1] + ", depth " + depth;
    }

    static void walk(Node node, long[] totals) {
        for (; node != null; node = node.right) {
            totals[0]++;
            totals[1] += node.value;
            walk(node.left, totals);
        }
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
        Node root = build(22);
        collect();
        System.out.println(describe(root));
        root.right = null;
        collect();
        System.out.println(describe(root));
    }
}
