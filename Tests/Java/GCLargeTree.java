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

    static long count(Node node) { return node == null ? 0 : 1 + count(node.left) + count(node.right); }

    static long sum(Node node) { return node == null ? 0 : node.value + sum(node.left) + sum(node.right); }

    static int depth(Node node) {
        int d = 0;
        for (; node != null; node = node.left) d++;
        return d;
    }

    public static void main(String[] args) {
        Node root = build(22);
        System.gc();
        System.out.println("nodes " + count(root) + ", depth " + depth(root) + ", sum " + sum(root));
        root.right = null;
        System.gc();
        System.out.println("nodes " + count(root) + ", sum " + sum(root));
    }
}
