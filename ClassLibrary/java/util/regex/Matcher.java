package java.util.regex;

/**
 * Matches a Pattern against a character sequence: whole-region matches, prefix matches,
 * searches, replacement and regions with their bounds, as the platform's Matcher does.
 *
 * The text is read into an array when the matcher is made or reset, so a sequence that
 * changes afterwards is seen as it was then.
 *
 * A search on the linear engine runs twice when the pattern has groups: once over the
 * input for the bounds of the match, then from its start for the groups.
 */
public final class Matcher implements MatchResult {
    private Pattern pattern;
    private CharSequence text;
    private final Input in = new Input();
    private int[] groups;
    private int first = -1;
    private int last;
    private int oldLast = -1;
    private int lastAppend;

    private PikeVM boundsEngine;
    private PikeVM groupsEngine;
    private Backtracker backtracker;

    private static final int KEPT = 8;
    private Pattern[] keptPatterns;
    private PikeVM[] keptBounds;
    private PikeVM[] keptGroups;
    private Backtracker[] keptBacktrackers;
    private int nextKept;

    Matcher(Pattern pattern, CharSequence text) {
        this.pattern = pattern;
        this.text = text;
        groups = new int[2 * (pattern.groupCount() + 1)];
        read();
        reset();
    }

    private void read() {
        char[] chars;
        if (text instanceof String) {
            chars = ((String) text).toCharArray();
        } else {
            int n = text.length();
            chars = new char[n];
            for (int i = 0; i < n; i++) {
                chars[i] = text.charAt(i);
            }
        }
        in.chars = chars;
        in.length = chars.length;
    }

    public Pattern pattern() {
        return pattern;
    }

    public MatchResult toMatchResult() {
        return new MatchSnapshot(in.chars, (int[]) groups.clone(), first >= 0);
    }

    public Matcher usePattern(Pattern newPattern) {
        if (newPattern == null) {
            throw new IllegalArgumentException("Pattern cannot be null");
        }
        keepEngines();
        pattern = newPattern;
        groups = new int[2 * (newPattern.groupCount() + 1)];
        clearGroups();
        boundsEngine = null;
        groupsEngine = null;
        backtracker = null;
        for (int i = 0; i < KEPT; i++) {
            if (keptPatterns[i] == newPattern) {
                boundsEngine = keptBounds[i];
                groupsEngine = keptGroups[i];
                backtracker = keptBacktrackers[i];
            }
        }
        return this;
    }

    /**
     * Keeps the engines of the current pattern for a later usePattern back to it: a
     * Scanner switches between its delimiter and its token patterns for every token.
     */
    private void keepEngines() {
        if (keptPatterns == null) {
            keptPatterns = new Pattern[KEPT];
            keptBounds = new PikeVM[KEPT];
            keptGroups = new PikeVM[KEPT];
            keptBacktrackers = new Backtracker[KEPT];
        }
        int slot = -1;
        for (int i = 0; i < KEPT; i++) {
            if (keptPatterns[i] == pattern) {
                slot = i;
            }
        }
        if (slot < 0) {
            slot = nextKept;
            nextKept = (nextKept + 1) % KEPT;
        }
        keptPatterns[slot] = pattern;
        keptBounds[slot] = boundsEngine;
        keptGroups[slot] = groupsEngine;
        keptBacktrackers[slot] = backtracker;
    }

    public Matcher reset() {
        if (!(text instanceof String)) {
            read();
        }
        first = -1;
        last = 0;
        oldLast = -1;
        lastAppend = 0;
        clearGroups();
        in.from = 0;
        in.to = in.length;
        return this;
    }

    public Matcher reset(CharSequence input) {
        text = input;
        read();
        return reset();
    }

    private void clearGroups() {
        for (int i = 0; i < groups.length; i++) {
            groups[i] = -1;
        }
    }

    private void checkMatch() {
        if (first < 0) {
            throw new IllegalStateException("No match available");
        }
    }

    private void checkGroup(int group) {
        if (group < 0 || group > groupCount()) {
            throw new IndexOutOfBoundsException("No group " + group);
        }
    }

    public int start() {
        checkMatch();
        return first;
    }

    public int start(int group) {
        checkMatch();
        checkGroup(group);
        return groups[2 * group];
    }

    public int end() {
        checkMatch();
        return last;
    }

    public int end(int group) {
        checkMatch();
        checkGroup(group);
        return groups[2 * group + 1];
    }

    public String group() {
        return group(0);
    }

    public String group(int group) {
        if (first < 0) {
            throw new IllegalStateException("No match found");
        }
        checkGroup(group);
        int start = groups[2 * group];
        int end = groups[2 * group + 1];
        if (start < 0 || end < 0) {
            return null;
        }
        if (text instanceof String) {
            return ((String) text).substring(start, end);
        }
        return new String(in.chars, start, end - start);
    }

    public int groupCount() {
        return pattern.groupCount();
    }

    public boolean matches() {
        return match(in.from, true);
    }

    public boolean lookingAt() {
        return match(in.from, false);
    }

    public boolean find() {
        int next = last;
        if (next == first) {
            next++;
        }
        if (next < in.from) {
            next = in.from;
        }
        if (next > in.to) {
            clearGroups();
            return false;
        }
        return search(next);
    }

    public boolean find(int start) {
        if (start < 0 || start > in.length) {
            throw new IndexOutOfBoundsException("Illegal start index");
        }
        reset();
        return search(start);
    }

    private void begin(int from) {
        in.hitEnd = false;
        in.requireEnd = false;
        clearGroups();
        first = from;
        oldLast = oldLast < 0 ? from : oldLast;
        in.lastMatch = oldLast;
    }

    private boolean finish(boolean found) {
        if (found) {
            first = groups[0];
            last = groups[1];
        } else {
            first = -1;
        }
        oldLast = last;
        return found;
    }

    /** Searches from start on for the leftmost match. */
    private boolean search(int start) {
        begin(start);
        Pattern p = pattern;
        int lastStart = in.to - p.minLength();
        if (p.startAnchored()) {
            lastStart = start;
        }
        boolean found = false;
        if (start <= lastStart) {
            if (p.isLinear()) {
                PikeVM engine = bounds();
                found = engine.run(in, start, PikeVM.FIND, false, 0, lastStart, -1);
                if (found) {
                    if (groups.length > 2) {
                        boolean hit = in.hitEnd;
                        boolean require = in.requireEnd;
                        PikeVM g = groupsEngine();
                        g.run(in, engine.matchStart, PikeVM.ANCHORED, true, groups.length, engine.matchStart, -1);
                        System.arraycopy(g.matchCaps, 0, groups, 0, groups.length);
                        in.hitEnd = hit;
                        in.requireEnd = require;
                    } else {
                        groups[0] = engine.matchStart;
                        groups[1] = engine.matchEnd;
                    }
                }
            } else {
                found = backtrack(start, lastStart, true, Backtracker.ANY_END);
            }
        }
        if (!found && !p.startAnchored()) {
            in.hitEnd = true;
        }
        return finish(found);
    }

    /** Matches at from: the whole region (entire) or a prefix of it. */
    private boolean match(int from, boolean entire) {
        begin(from);
        boolean found;
        if (pattern.isLinear()) {
            int mode = entire ? PikeVM.ENTIRE : PikeVM.ANCHORED;
            if (groups.length > 2) {
                PikeVM g = groupsEngine();
                found = g.run(in, from, mode, true, groups.length, from, -1);
                if (found) {
                    System.arraycopy(g.matchCaps, 0, groups, 0, groups.length);
                }
            } else {
                PikeVM engine = bounds();
                found = engine.run(in, from, mode, false, 0, from, -1);
                if (found) {
                    groups[0] = engine.matchStart;
                    groups[1] = engine.matchEnd;
                }
            }
        } else {
            found = backtrack(from, from, false, entire ? Backtracker.ENTIRE : Backtracker.ANY_END);
        }
        return finish(found);
    }

    private boolean backtrack(int start, int lastStart, boolean find, int mode) {
        if (backtracker == null) {
            backtracker = new Backtracker(pattern.program(), pattern.groupCount());
        }
        if (!backtracker.match(in, start, lastStart, find, mode, find ? pattern.firstChars() : null)) {
            return false;
        }
        System.arraycopy(backtracker.regs, 0, groups, 0, groups.length);
        return true;
    }

    private PikeVM bounds() {
        if (boundsEngine == null) {
            boundsEngine = new PikeVM(pattern.searchProgram());
            boundsEngine.firstChars = pattern.firstChars();
        }
        return boundsEngine;
    }

    private PikeVM groupsEngine() {
        if (groupsEngine == null) {
            groupsEngine = new PikeVM(pattern.program());
        }
        return groupsEngine;
    }

    public boolean hitEnd() {
        return in.hitEnd;
    }

    public boolean requireEnd() {
        return in.requireEnd;
    }

    public Matcher region(int start, int end) {
        if (start < 0 || start > in.length) {
            throw new IndexOutOfBoundsException("start");
        }
        if (end < 0 || end > in.length) {
            throw new IndexOutOfBoundsException("end");
        }
        if (start > end) {
            throw new IndexOutOfBoundsException("start > end");
        }
        reset();
        in.from = start;
        in.to = end;
        return this;
    }

    public int regionStart() {
        return in.from;
    }

    public int regionEnd() {
        return in.to;
    }

    public boolean hasTransparentBounds() {
        return in.transparent;
    }

    public Matcher useTransparentBounds(boolean b) {
        in.transparent = b;
        return this;
    }

    public boolean hasAnchoringBounds() {
        return in.anchoring;
    }

    public Matcher useAnchoringBounds(boolean b) {
        in.anchoring = b;
        return this;
    }

    /**
     * Appends the text from the last append position up to this match, then the
     * replacement with $n replaced by group n (as many digits as name a group) and \x by x.
     */
    public Matcher appendReplacement(StringBuffer sb, String replacement) {
        checkMatch();
        StringBuilder result = new StringBuilder();
        int n = replacement.length();
        int i = 0;
        while (i < n) {
            char c = replacement.charAt(i++);
            if (c == '\\') {
                if (i == n) {
                    throw new IllegalArgumentException("character to be escaped is missing");
                }
                result.append(replacement.charAt(i++));
            } else if (c == '$') {
                if (i == n) {
                    throw new IllegalArgumentException("Illegal group reference: group index is missing");
                }
                int number = replacement.charAt(i) - '0';
                if (number < 0 || number > 9) {
                    throw new IllegalArgumentException("Illegal group reference");
                }
                i++;
                while (i < n) {
                    int digit = replacement.charAt(i) - '0';
                    if (digit < 0 || digit > 9 || number * 10 + digit > groupCount()) {
                        break;
                    }
                    number = number * 10 + digit;
                    i++;
                }
                if (start(number) != -1 && end(number) != -1) {
                    result.append(group(number));
                }
            } else {
                result.append(c);
            }
        }
        sb.append(in.chars, lastAppend, first - lastAppend);
        sb.append(result);
        lastAppend = last;
        return this;
    }

    public StringBuffer appendTail(StringBuffer sb) {
        sb.append(in.chars, lastAppend, in.length - lastAppend);
        return sb;
    }

    public String replaceAll(String replacement) {
        reset();
        if (!find()) {
            return text.toString();
        }
        StringBuffer sb = new StringBuffer();
        do {
            appendReplacement(sb, replacement);
        } while (find());
        return appendTail(sb).toString();
    }

    public String replaceFirst(String replacement) {
        if (replacement == null) {
            throw new NullPointerException("replacement");
        }
        reset();
        if (!find()) {
            return text.toString();
        }
        StringBuffer sb = new StringBuffer();
        appendReplacement(sb, replacement);
        return appendTail(sb).toString();
    }

    /** s with every '\' and '$' escaped, for use as a literal replacement. */
    public static String quoteReplacement(String s) {
        if (s.indexOf('\\') < 0 && s.indexOf('$') < 0) {
            return s;
        }
        StringBuilder b = new StringBuilder(s.length() + 8);
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\\' || c == '$') {
                b.append('\\');
            }
            b.append(c);
        }
        return b.toString();
    }

    public String toString() {
        String match = first >= 0 ? group() : null;
        return "java.util.regex.Matcher[pattern=" + pattern.pattern() + " region=" + regionStart() + ","
            + regionEnd() + " lastmatch=" + (match != null ? match : "") + "]";
    }
}
