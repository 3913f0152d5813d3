package java.text;

/**
 * The collation elements of single characters, in blocks of 256 code units that exist only
 * where the rules mention a character: two array lookups per character, and few objects for
 * the collector to follow.
 */
final class CollationCharTable {
    private final int[][][] blocks = new int[256][][];

    int[] get(char c) {
        int[][] block = blocks[c >> 8];
        return block == null ? null : block[c & 0xFF];
    }

    void put(char c, int[] elements) {
        int[][] block = blocks[c >> 8];
        if (block == null) {
            block = new int[256][];
            blocks[c >> 8] = block;
        }
        block[c & 0xFF] = elements;
    }

    boolean contains(char c) {
        return get(c) != null;
    }

    /** Calls the visitor with the elements of every character in the table. */
    void forEach(Visitor visitor) {
        for (int[][] block : blocks) {
            if (block != null) {
                for (int[] elements : block) {
                    if (elements != null) {
                        visitor.visit(elements);
                    }
                }
            }
        }
    }

    interface Visitor {
        void visit(int[] elements);
    }
}
