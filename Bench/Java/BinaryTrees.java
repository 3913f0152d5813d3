/**
 * Allocation and collection: builds complete binary trees, walks them and drops them, many
 * times, while one long-lived tree stays reachable. Run as
 *
 *     BinaryTrees [DEPTH] [ROUNDS]
 *
 * Prints "binarytrees MS CHECKSUM", the checksum being the number of nodes walked.
 */
public class BinaryTrees {
    static final class Node {
        Node left;
        Node right;

        Node(Node left, Node right) {
            this.left = left;
            this.right = right;
        }

        int count() {
            return left == null ? 1 : 1 + left.count() + right.count();
        }
    }

    static Node build(int depth) {
        if (depth == 0) return new Node(null, null);
        return new Node(build(depth - 1), build(depth - 1));
    }

    public static void main(String[] args) {
        int depth = args.length > 0 ? Integer.parseInt(args[0]) : 16;
        int rounds = args.length > 1 ? Integer.parseInt(args[1]) : 8;
        build(4).count();
        long start = System.nanoTime();
        Node keep = build(depth - 2);
        long nodes = 0;
        for (int r = 0; r < rounds; r++) {
            nodes += build(depth).count();
            for (int d = 4; d < depth; d += 4) {
                for (int k = 0; k < (1 << (depth - d)) / 16; k++) nodes += build(d).count();
            }
        }
        nodes += keep.count();
        long elapsed = System.nanoTime() - start;
        System.out.println("binarytrees " + (elapsed / 1000000L) + " " + nodes);
    }
}
