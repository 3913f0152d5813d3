package java.util.regex;

/**
 * The text a match runs over and the matcher's state that the engines read and set: the
 * region (from, to), the bounds' modes, the end of the last match for \G, and whether the
 * last search looked at the end of the input (hitEnd) or needed it (requireEnd).
 *
 * Look-around bodies change from and to for their run when the bounds are transparent,
 * as the platform does, so that every assertion inside sees the wider text.
 */
final class Input {
    char[] chars;
    int length;
    int from;
    int to;
    boolean anchoring = true;
    boolean transparent;
    int lastMatch;
    boolean hitEnd;
    boolean requireEnd;

    /** The code point at i; a surrogate pair is read as one only when it ends before to. */
    int codePointAt(int i) {
        char c = chars[i];
        if (c >= '\uD800' && c <= '\uDBFF' && i + 1 < to) {
            char low = chars[i + 1];
            if (low >= '\uDC00' && low <= '\uDFFF') {
                return Character.toCodePoint(c, low);
            }
        }
        return c;
    }

    /** The code point that ends at i, not reading before start. */
    int codePointBefore(int i, int start) {
        char c = chars[i - 1];
        if (c >= '\uDC00' && c <= '\uDFFF' && i - 2 >= start) {
            char high = chars[i - 2];
            if (high >= '\uD800' && high <= '\uDBFF') {
                return Character.toCodePoint(high, c);
            }
        }
        return c;
    }
}
