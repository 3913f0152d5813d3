package java.util.regex;

/** What Matcher.toMatchResult returns: the state of one match, unaffected by later ones. */
final class MatchSnapshot implements MatchResult {
    private final char[] chars;
    private final int[] groups;
    private final boolean matched;

    MatchSnapshot(char[] chars, int[] groups, boolean matched) {
        this.chars = chars;
        this.groups = groups;
        this.matched = matched;
    }

    public int groupCount() {
        return groups.length / 2 - 1;
    }

    private int bound(int group, int which) {
        if (!matched) {
            throw new IllegalStateException("No match available");
        }
        if (group < 0 || group > groupCount()) {
            throw new IndexOutOfBoundsException("No group " + group);
        }
        return groups[2 * group + which];
    }

    public int start() {
        return start(0);
    }

    public int start(int group) {
        return bound(group, 0);
    }

    public int end() {
        return end(0);
    }

    public int end(int group) {
        return bound(group, 1);
    }

    public String group() {
        return group(0);
    }

    public String group(int group) {
        if (!matched) {
            throw new IllegalStateException("No match found");
        }
        int start = bound(group, 0);
        int end = groups[2 * group + 1];
        return start < 0 || end < 0 ? null : new String(chars, start, end - start);
    }
}
