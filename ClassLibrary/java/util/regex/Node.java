package java.util.regex;

/**
 * A node of a parsed pattern. The parser builds the tree, the compiler turns it into a
 * program; the queries here (lengths, what a node contains) let the compiler choose the
 * engine and the form of each repetition.
 */
final class Node {
    static final int EMPTY = 0;
    static final int CHAR = 1;      // value: the code point
    static final int SET = 2;       // set
    static final int SEQUENCE = 3;  // kids in order
    static final int CHOICE = 4;    // kids as alternatives, first preferred
    static final int GROUP = 5;     // value: the group number (0 for a group that does not capture)
    static final int REPEAT = 6;    // min, max (-1 unbounded), value: GREEDY, LAZY or POSSESSIVE
    static final int ASSERT = 7;    // value: an Assertion kind
    static final int BACKREF = 8;   // value: the group number; min: Assertion.CASE_* mode
    static final int LOOK = 9;      // value: AHEAD, NOT_AHEAD, BEHIND or NOT_BEHIND
    static final int ATOMIC = 10;

    static final int GREEDY = 0;
    static final int LAZY = 1;
    static final int POSSESSIVE = 2;

    static final int AHEAD = 0;
    static final int NOT_AHEAD = 1;
    static final int BEHIND = 2;
    static final int NOT_BEHIND = 3;

    final int kind;
    int value;
    int min;
    int max;
    CharSet set;
    Node[] kids;

    Node(int kind) {
        this.kind = kind;
    }

    static Node of(int kind, int value, Node kid) {
        Node n = new Node(kind);
        n.value = value;
        n.kids = new Node[] {kid};
        return n;
    }

    static Node charNode(int c) {
        Node n = new Node(CHAR);
        n.value = c;
        return n;
    }

    static Node setNode(CharSet set) {
        Node n = new Node(SET);
        n.set = set;
        return n;
    }

    Node kid() {
        return kids[0];
    }

    /** True for a single character or set: a repetition of it needs no sub-program. */
    boolean isSingle() {
        return kind == CHAR || kind == SET;
    }

    /** The fewest characters a match of this node takes. */
    int minLength() {
        switch (kind) {
        case CHAR:
            return Character.charCount(value);
        case SET:
            return 1;
        case SEQUENCE: {
            long sum = 0;
            for (int i = 0; i < kids.length; i++) {
                sum += kids[i].minLength();
            }
            return (int) Math.min(sum, Integer.MAX_VALUE);
        }
        case CHOICE: {
            int least = Integer.MAX_VALUE;
            for (int i = 0; i < kids.length; i++) {
                least = Math.min(least, kids[i].minLength());
            }
            return least;
        }
        case GROUP:
        case ATOMIC:
            return kid().minLength();
        case REPEAT:
            return (int) Math.min((long) min * kid().minLength(), Integer.MAX_VALUE);
        default:
            return 0;
        }
    }

    /**
     * The least length as the platform's matcher works it out, which a search uses to
     * stop trying start positions near the end: a repetition (other than ?) of a group whose
     * body takes decisions counts nothing, and ends the count of what follows it in its
     * alternative. Never more than minLength, so no match is missed by it.
     */
    int searchMinLength() {
        return searchMin(new boolean[1]);
    }

    private int searchMin(boolean[] stop) {
        switch (kind) {
        case CHAR:
            return Character.charCount(value);
        case SET:
            return 1;
        case SEQUENCE: {
            long sum = 0;
            for (int i = 0; i < kids.length && !stop[0]; i++) {
                sum += kids[i].searchMin(stop);
            }
            return (int) Math.min(sum, Integer.MAX_VALUE);
        }
        case CHOICE: {
            int least = Integer.MAX_VALUE;
            for (int i = 0; i < kids.length; i++) {
                least = Math.min(least, kids[i].searchMin(new boolean[1]));
            }
            return least;
        }
        case GROUP:
            return kid().searchMin(stop);
        case ATOMIC:
            return kid().searchMin(new boolean[1]);
        case REPEAT: {
            Node x = kid();
            if (min == 0 && max == 1 && value != POSSESSIVE) {
                return 0;
            }
            if (x.kind == GROUP && value != POSSESSIVE && !x.isDeterministic()) {
                stop[0] = true;
                return 0;
            }
            return (int) Math.min((long) min * x.searchMin(new boolean[1]), Integer.MAX_VALUE);
        }
        default:
            return 0;
        }
    }

    /** The most characters a match of this node takes, or -1 when there is no bound. */
    int maxLength() {
        switch (kind) {
        case CHAR:
            return Character.charCount(value);
        case SET:
            return 2;
        case SEQUENCE:
        case CHOICE: {
            long total = 0;
            for (int i = 0; i < kids.length; i++) {
                int m = kids[i].maxLength();
                if (m < 0) {
                    return -1;
                }
                total = kind == SEQUENCE ? total + m : Math.max(total, m);
            }
            return total > Integer.MAX_VALUE ? -1 : (int) total;
        }
        case GROUP:
        case ATOMIC:
            return kid().maxLength();
        case REPEAT: {
            int m = kid().maxLength();
            if (m == 0) {
                return 0;
            }
            if (m < 0 || max < 0) {
                return -1;
            }
            long total = (long) m * max;
            return total > Integer.MAX_VALUE ? -1 : (int) total;
        }
        case BACKREF:
            return -1;
        default:
            return 0;
        }
    }

    /**
     * True when every match of this node is empty and takes no decision (no alternatives,
     * no repetition of varying count): repeating such a node beyond its minimum adds
     * nothing, and the repetition records no further iteration.
     */
    boolean isFixedEmpty() {
        return maxLength() == 0 && isDeterministic();
    }

    private boolean isDeterministic() {
        switch (kind) {
        case CHOICE:
            return false;
        case REPEAT:
            return min == max && kid().isDeterministic();
        case SEQUENCE:
            for (int i = 0; i < kids.length; i++) {
                if (!kids[i].isDeterministic()) {
                    return false;
                }
            }
            return true;
        case GROUP:
        case ATOMIC:
            return kid().isDeterministic();
        default:
            return true;
        }
    }

    /** True when a node of the given kind occurs in this tree. */
    boolean contains(int wanted) {
        if (kind == wanted) {
            return true;
        }
        if (kids != null) {
            for (int i = 0; i < kids.length; i++) {
                if (kids[i].contains(wanted)) {
                    return true;
                }
            }
        }
        return false;
    }

    /**
     * True when a group is set inside an atomic group, a look-around or a possessive
     * repetition: such groups keep their values after failed attempts, so every attempt
     * of a search is visible in the result.
     */
    boolean keepsGroups() {
        boolean sub = kind == ATOMIC || kind == LOOK || (kind == REPEAT && value == POSSESSIVE);
        if (sub && kid().captures()) {
            return true;
        }
        if (kids != null) {
            for (int i = 0; i < kids.length; i++) {
                if (kids[i].keepsGroups()) {
                    return true;
                }
            }
        }
        return false;
    }

    /** True when a capturing group occurs in this tree. */
    boolean captures() {
        if (kind == GROUP && value > 0) {
            return true;
        }
        if (kids != null) {
            for (int i = 0; i < kids.length; i++) {
                if (kids[i].captures()) {
                    return true;
                }
            }
        }
        return false;
    }
}
