package java.util.regex;

import java.util.ArrayList;

/**
 * What a search can skip by: the characters a match can begin with, and whether a match
 * can begin only at the start of the input (or region). Both are worked out from the
 * parsed pattern; when in doubt they answer "any character" and "anywhere".
 */
final class FirstChars {
    private FirstChars() {
    }

    /** The set of first characters of a pattern whose matches are never empty; null for any. */
    static CharSet of(Node root) {
        ArrayList<CharSet> sets = new ArrayList<CharSet>();
        if (!collect(root, sets)) {
            return null;
        }
        return CharSet.union(sets.toArray(new CharSet[sets.size()])).seal();
    }

    /**
     * Adds the sets that can be read first by a match of n that reads something; false when
     * they cannot be known (a back-reference reads what its group read).
     */
    private static boolean collect(Node n, ArrayList<CharSet> sets) {
        switch (n.kind) {
        case Node.CHAR:
            sets.add(CharSet.single(n.value));
            return true;
        case Node.SET:
            sets.add(n.set);
            return true;
        case Node.SEQUENCE:
            for (int i = 0; i < n.kids.length; i++) {
                if (!collect(n.kids[i], sets)) {
                    return false;
                }
                if (n.kids[i].minLength() > 0) {
                    return true;
                }
            }
            return true;
        case Node.CHOICE:
            for (int i = 0; i < n.kids.length; i++) {
                if (!collect(n.kids[i], sets)) {
                    return false;
                }
            }
            return true;
        case Node.GROUP:
        case Node.ATOMIC:
        case Node.REPEAT:
            return collect(n.kid(), sets);
        case Node.BACKREF:
            return false;
        case Node.LOOK:
            // A look-ahead reads on and may reach the end from any position, as may the
            // tests for the end before a final line terminator: a search must try every
            // position for what they report.
            return n.value == Node.BEHIND || n.value == Node.NOT_BEHIND;
        case Node.ASSERT:
            return n.value != Assertion.FINAL_END && n.value != Assertion.UNIX_FINAL_END;
        default: // EMPTY
            return true;
        }
    }

    /**
     * True when the pattern begins with \A (or ^ without MULTILINE) itself, not inside a
     * group or an alternative. A search tries such a pattern only where it starts, and a
     * failed search does not count as having reached the end, as on the platform.
     */
    static boolean startsAnchored(Node n) {
        if (n.kind == Node.SEQUENCE) {
            n = n.kids[0];
        }
        return n.kind == Node.ASSERT && n.value == Assertion.BEGIN_INPUT;
    }
}
