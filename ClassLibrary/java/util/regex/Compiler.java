package java.util.regex;

/**
 * Turns a parsed pattern into a program for one of the two engines.
 *
 * For the linear engine (PikeVM) every repetition is written out: X{2,4} becomes two
 * copies of X and two optional ones, X* a loop through a SPLIT. A repetition whose body
 * can match the empty string follows the platform's rule that an iteration matching
 * nothing ends the repetition: its copies are bracketed by ITER_START / ITER_END, which
 * leave the repetition when nothing was read since the iteration began. A possessive
 * repetition of one character set reads while it can: its exit is guarded by NOT_AHEAD.
 *
 * For the backtracking engine repetitions of one set become REPEAT, other repetitions
 * counted loops (LOOP_*); atomic groups are sub-programs run to their first match
 * (ATOMIC), and a possessive repetition of anything else repeats such a sub-program while
 * it matches (POSSESSIVE), each iteration atomic on its own, as on the platform.
 *
 * A repetition whose body always matches empty without any choice (a group of anchors,
 * say) is written as its minimum number of copies and one optional try: further
 * iterations would record nothing, as on the platform.
 */
final class Compiler {
    /** The largest program the linear engine takes; longer ones run on the backtracker. */
    static final int LINEAR_LIMIT = 20000;
    /** The most levels of nested loops with empty-matching bodies the linear engine takes. */
    static final int LEVEL_LIMIT = 6;

    private final boolean backtracking;
    private final Program program = new Program();
    /** The next free register of the backtracker, shared with the sub-programs. */
    private final int[] registers;
    private int level;
    private boolean tooLarge;
    private boolean captures = true;

    private Compiler(boolean backtracking, int[] registers) {
        this.backtracking = backtracking;
        this.registers = registers;
    }

    /**
     * The program of a whole pattern; null when it is too large for the linear engine.
     * Without captures the groups record nothing (the linear engine's search for where a
     * match is). The bounds of the whole match are the engines' own: no SAVE records them.
     */
    static Program compile(Node root, int groups, boolean backtracking, boolean captures) {
        int[] registers = {2 * (groups + 1)};
        Compiler c = new Compiler(backtracking, registers);
        c.captures = captures;
        c.node(root);
        c.program.emit(Program.MATCH, 0, 0, 0, null);
        if (c.tooLarge || c.program.levels > LEVEL_LIMIT) {
            return null;
        }
        c.program.registers = registers[0];
        return c.program;
    }

    /** The program of a look-around or atomic body, sharing the registers of its parent. */
    private Program body(Node n) {
        Compiler c = new Compiler(backtracking, registers);
        c.captures = captures;
        c.node(n);
        c.program.emit(Program.MATCH, 0, 0, 0, null);
        if (c.tooLarge || c.program.levels > LEVEL_LIMIT) {
            tooLarge = true;
        }
        return c.program;
    }

    /**
     * True when the linear engine can run the pattern: no back-references, no atomic
     * groups, no possessive repetition of more than one character set, and no capturing
     * group inside a look-around.
     */
    static boolean isLinear(Node n) {
        switch (n.kind) {
        case Node.BACKREF:
        case Node.ATOMIC:
            return false;
        case Node.REPEAT:
            if (n.value == Node.POSSESSIVE && !n.kid().isSingle()) {
                return false;
            }
            break;
        case Node.LOOK:
            if (n.kid().captures()) {
                return false;
            }
            break;
        default:
            break;
        }
        if (n.kids != null) {
            for (int i = 0; i < n.kids.length; i++) {
                if (!isLinear(n.kids[i])) {
                    return false;
                }
            }
        }
        return true;
    }

    private void node(Node n) {
        if (tooLarge) {
            return;
        }
        Program p = program;
        switch (n.kind) {
        case Node.EMPTY:
            break;
        case Node.CHAR:
            p.emit(Program.CHAR, n.value, 0, 0, null);
            break;
        case Node.SET:
            p.emit(Program.SET, 0, 0, 0, n.set);
            break;
        case Node.SEQUENCE:
            for (int i = 0; i < n.kids.length; i++) {
                node(n.kids[i]);
            }
            break;
        case Node.CHOICE:
            choice(n.kids);
            break;
        case Node.GROUP:
            if (n.value > 0 && captures) {
                p.emit(Program.SAVE, 2 * n.value, 0, 0, null);
                node(n.kid());
                p.emit(Program.SAVE, 2 * n.value + 1, 0, 0, null);
            } else {
                node(n.kid());
            }
            break;
        case Node.ASSERT:
            p.emit(Program.ASSERT, n.value, 0, 0, null);
            break;
        case Node.BACKREF:
            p.emit(Program.BACKREF, n.value, n.min, 0, null);
            break;
        case Node.LOOK: {
            int at = p.emit(Program.LOOK, n.value, n.kid().minLength(), n.kid().maxLength(), body(n.kid()));
            p.d[at] = p.looks++;
            break;
        }
        case Node.ATOMIC:
            p.emit(Program.ATOMIC, 0, 0, 0, body(n.kid()));
            break;
        default:
            repeat(n);
            break;
        }
        if (p.length > LINEAR_LIMIT && !backtracking) {
            tooLarge = true;
        }
    }

    private void choice(Node[] alternatives) {
        Program p = program;
        int[] jumps = new int[alternatives.length - 1];
        for (int i = 0; i < jumps.length; i++) {
            int split = p.emit(Program.SPLIT, p.length + 1, 0, 0, null);
            node(alternatives[i]);
            jumps[i] = p.emit(Program.JUMP, 0, 0, 0, null);
            p.b[split] = p.length;
        }
        node(alternatives[jumps.length]);
        for (int i = 0; i < jumps.length; i++) {
            p.a[jumps[i]] = p.length;
        }
    }

    private static CharSet setOf(Node single) {
        return single.kind == Node.SET ? single.set : CharSet.single(single.value).seal();
    }

    private void repeat(Node n) {
        Node x = n.kid();
        if (n.value == Node.POSSESSIVE && !x.isSingle()) {
            // Only the backtracker takes these (see isLinear).
            program.emit(Program.POSSESSIVE, n.min, n.max, 0, body(x));
        } else if (n.min == 0 && n.max == 1 && n.value != Node.POSSESSIVE && !(backtracking && x.isSingle())) {
            optional(x, n.value == Node.GREEDY);
        } else if (x.isFixedEmpty()) {
            fixedEmptyRepeat(n, x);
        } else if (backtracking) {
            backtrackingRepeat(n, x);
        } else if (n.value == Node.POSSESSIVE) {
            possessive(setOf(x), n.min, n.max);
        } else {
            linearRepeat(x, n.min, n.max, n.value == Node.GREEDY);
        }
    }

    private void backtrackingRepeat(Node n, Node x) {
        Program p = program;
        if (x.isSingle()) {
            p.emit(Program.REPEAT, n.min, n.max, n.value, setOf(x));
        } else {
            int register = registers[0];
            registers[0] += 2;
            p.emit(Program.LOOP_INIT, register, 0, 0, null);
            int test = p.emit(n.value == Node.LAZY ? Program.LOOP_LAZY : Program.LOOP_TEST, register, n.min, n.max, null);
            p.emit(Program.LOOP_BODY, register, 0, 0, null);
            node(x);
            p.emit(Program.LOOP_NEXT, register, test, 0, null);
            p.d[test] = p.length;
            p.c[p.length - 1] = p.length;
        }
    }

    /** X? tries X, then nothing (or the other way round), with no rule about empty matches. */
    private void optional(Node x, boolean greedy) {
        Program p = program;
        int split = p.emit(Program.SPLIT, 0, 0, 0, null);
        node(x);
        p.a[split] = greedy ? split + 1 : p.length;
        p.b[split] = greedy ? p.length : split + 1;
    }

    /**
     * A repetition of a body that always matches empty: its minimum number of copies, then
     * (unless lazy, and when more are allowed) one more try of the body whose outcome does
     * not matter. The try keeps what the body's look-arounds capture and report, as the
     * platform's greedy repetition does when it stops at an empty iteration; the group
     * around the body, if any, is not recorded for it.
     */
    private void fixedEmptyRepeat(Node n, Node x) {
        for (int i = 0; i < n.min && !tooLarge; i++) {
            node(x);
        }
        if (n.value != Node.LAZY && (n.max < 0 || n.max > n.min)) {
            Program p = program;
            int split = p.emit(Program.SPLIT, p.length + 1, 0, 0, null);
            node(x.kind == Node.GROUP ? x.kid() : x);
            p.b[split] = p.length;
        }
    }

    /** X{min,max}+ of one set: reads as many as it can and leaves only where it must. */
    private void possessive(CharSet set, int min, int max) {
        Program p = program;
        for (int i = 0; i < min; i++) {
            p.emit(Program.SET, 0, 0, 0, set);
        }
        if (max == min) {
            return;
        }
        IntList exits = new IntList();
        if (max < 0) {
            int loop = p.emit(Program.SPLIT, p.length + 1, 0, 0, null);
            exits.add(loop);
            p.emit(Program.SET, 0, 0, 0, set);
            p.emit(Program.JUMP, loop, 0, 0, null);
        } else {
            for (int i = min; i < max && !tooLarge; i++) {
                exits.add(p.emit(Program.SPLIT, p.length + 1, 0, 0, null));
                p.emit(Program.SET, 0, 0, 0, set);
                tooLarge = p.length > LINEAR_LIMIT;
            }
        }
        int done = max < 0 ? -1 : p.emit(Program.JUMP, 0, 0, 0, null);
        for (int i = 0; i < exits.size; i++) {
            p.b[exits.items[i]] = p.length;
        }
        p.emit(Program.NOT_AHEAD, 0, 0, 0, set);
        if (done >= 0) {
            p.a[done] = p.length;
        }
    }

    /**
     * X{min,max} written out for the linear engine. Exits (the SPLIT branches that leave
     * and the ITER_END exits after empty iterations) all go past the last copy.
     */
    private void linearRepeat(Node x, int min, int max, boolean greedy) {
        Program p = program;
        boolean nullable = x.minLength() == 0;
        int lvl = nullable ? level++ : -1;
        if (level > p.levels) {
            p.levels = level;
        }
        IntList splits = new IntList();
        IntList iterEnds = new IntList();
        int mandatory = max < 0 && min > 0 ? min - 1 : min;
        for (int i = 0; i < mandatory && !tooLarge; i++) {
            copy(x, lvl, iterEnds);
        }
        if (max < 0 && min == 0) {
            int loop = p.emit(Program.SPLIT, 0, 0, 0, null);
            splits.add(loop);
            copy(x, lvl, iterEnds);
            if (nullable) {
                p.c[p.length - 1] = loop;
            } else {
                p.emit(Program.JUMP, loop, 0, 0, null);
            }
        } else if (max < 0) {
            int start = p.length;
            copy(x, lvl, iterEnds);
            splits.add(p.emit(Program.SPLIT, 0, 0, 0, null));
            p.a[p.length - 1] = start; // marks the loop's return; fixed below with the exit
        } else {
            for (int i = min; i < max && !tooLarge; i++) {
                splits.add(p.emit(Program.SPLIT, 0, 0, 0, null));
                copy(x, lvl, iterEnds);
            }
        }
        int exit = p.length;
        for (int i = 0; i < splits.size; i++) {
            int s = splits.items[i];
            // The loop back of X+ goes to its last copy; every other split enters the copy after it.
            int enter = max < 0 && min > 0 ? p.a[s] : s + 1;
            p.a[s] = greedy ? enter : exit;
            p.b[s] = greedy ? exit : enter;
        }
        for (int i = 0; i < iterEnds.size; i++) {
            p.b[iterEnds.items[i]] = exit;
        }
        if (nullable) {
            level--;
        }
    }

    /** One iteration; around a body that may match empty, the markers of its level. */
    private void copy(Node x, int lvl, IntList iterEnds) {
        if (lvl < 0) {
            node(x);
            return;
        }
        Program p = program;
        p.emit(Program.ITER_START, lvl, 0, 0, null);
        node(x);
        int end = p.emit(Program.ITER_END, lvl, 0, 0, null);
        p.c[end] = end + 1;
        iterEnds.add(end);
    }

    /** A growable list of instruction indexes. */
    private static final class IntList {
        int[] items = new int[4];
        int size;

        void add(int value) {
            if (size == items.length) {
                int[] bigger = new int[size * 2];
                System.arraycopy(items, 0, bigger, 0, size);
                items = bigger;
            }
            items[size++] = value;
        }
    }
}
