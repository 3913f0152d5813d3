package java.util.regex;

/**
 * The linear engine: runs a program over the input once, keeping at every position the
 * set of live threads in priority order (the order a backtracking matcher would try
 * them). A thread that reaches an instruction another thread of higher priority already
 * reached at the same position is dropped, since it could only repeat that thread's
 * future; so each position costs at most the size of the program, and a match takes time
 * linear in the input. When a thread matches, the threads of lower priority are cut, and
 * those of higher priority run on: the match found is the one a backtracking matcher
 * would find first, with the same groups.
 *
 * A thread is a root (an instruction reached by reading a character) followed through
 * the instructions that read nothing (its closure) when its position comes. Positions
 * are visited in order, so what a closure does at the end of the input happens in
 * priority order too, and hitEnd and requireEnd come out as a backtracking matcher sets
 * them. Reports from look-around bodies, which read ahead, wait on the thread until it
 * dies or matches and are dropped if it is cut.
 *
 * Inside a loop whose body may match empty, whether the current iteration began at this
 * position is part of a thread's state (one bit per loop level), since such an
 * iteration ends the loop.
 */
final class PikeVM {
    static final int FIND = 0;         // from the start position on, leftmost first
    static final int ANCHORED = 1;     // at the start position, any end
    static final int ENTIRE = 2;       // at the start position, ending at the region's end
    static final int ENDING = 3;       // at the start position, ending at requiredEnd (look-behind)

    private static final int HIT_END = 1;
    private static final int REQUIRE_END = 2;

    private final Program prog;
    private final int size;
    private final int bits;

    private Input in;
    private int mode;
    private boolean captures;
    private int slots;

    // Roots of the current and the next position: instruction (size + i: "skip the low
    // surrogate, then i"), start, captures and waiting reports.
    private int[] curPc;
    private int[] curStart;
    private int[][] curCaps;
    private int[] curPend;
    private int[] curBelow;
    private int curCount;
    private int[] nextPc;
    private int[] nextStart;
    private int[][] nextCaps;
    private int[] nextPend;
    private int[] nextBelow;
    private int nextCount;

    private final int[] rootSeen;
    private final int[] nodeSeen;
    private int generation;

    private int[] stackPc = new int[32];
    private int[] stackMask = new int[32];
    private int[] stackPend = new int[32];
    private int[][] stackCaps = new int[32][];
    private int sp;

    private final PikeVM[] looks;
    private final int[] lookAt;
    private final boolean[] lookResult;
    private final int[] lookReports;
    private int lookReport;

    /** The match: its start, end and (when captures were asked for) its capture slots. */
    int matchStart;
    int matchEnd;
    int[] matchCaps;

    // The unanchored search's limits: the last start tried, and the characters a match
    // can begin with (null: any).
    private int lastStart;
    private int requiredEnd;
    CharSet firstChars;

    PikeVM(Program prog) {
        this.prog = prog;
        this.size = prog.length;
        this.bits = prog.levels;
        int roots = 2 * size;
        curPc = new int[roots];
        curStart = new int[roots];
        curCaps = new int[roots][];
        curPend = new int[roots];
        curBelow = new int[roots];
        nextPc = new int[roots];
        nextStart = new int[roots];
        nextCaps = new int[roots][];
        nextPend = new int[roots];
        nextBelow = new int[roots];
        rootSeen = new int[roots];
        nodeSeen = new int[size << bits];
        looks = new PikeVM[prog.looks];
        lookAt = new int[prog.looks];
        lookResult = new boolean[prog.looks];
        lookReports = new int[prog.looks];
    }

    /**
     * Runs from start in the given mode. With captures the match's slots are recorded
     * (2 per group); without, only its start and end. lastStart bounds where an
     * unanchored search may begin; requiredEnd is the end ENDING asks for.
     */
    boolean run(Input input, int start, int runMode, boolean withCaptures, int slotCount, int last, int end) {
        in = input;
        mode = runMode;
        captures = withCaptures;
        slots = slotCount;
        lastStart = runMode == FIND ? last : start;
        requiredEnd = end;
        for (int i = 0; i < lookAt.length; i++) {
            lookAt[i] = -1;
        }
        if (generation > 0x3fffffff) {
            java.util.Arrays.fill(rootSeen, 0);
            java.util.Arrays.fill(nodeSeen, 0);
            generation = 0;
        }
        boolean matched = false;
        curCount = 0;
        int to = in.to;
        int p = start;
        while (true) {
            if (!matched && p <= lastStart) {
                if (curCount == 0 && firstChars != null && mode == FIND) {
                    p = skip(p);
                    if (p > lastStart) {
                        break;
                    }
                }
                if (p == start || !insidePair(in.chars, p)) {
                    addStart(p);
                } else if (curCount == 0) {
                    p++;
                    continue;
                }
            }
            if (curCount == 0) {
                break;
            }
            if (step(p)) {
                matched = true;
            }
            swapLists();
            if (p >= to) {
                break;
            }
            p++;
        }
        return matched;
    }

    /**
     * True at the low half of a surrogate pair: a search that tried the pair's start goes
     * on after the pair, as the platform's does.
     */
    static boolean insidePair(char[] chars, int p) {
        return p > 0 && p < chars.length && chars[p] >= '\uDC00' && chars[p] <= '\uDFFF'
            && chars[p - 1] >= '\uD800' && chars[p - 1] <= '\uDBFF';
    }

    /** The first position from p on where a match can begin, by its first character. */
    private int skip(int p) {
        char[] chars = in.chars;
        CharSet first = firstChars;
        int last = lastStart;
        long[] latin = first.latin;
        int end = Math.min(last, in.to - 1);
        while (p <= end) {
            char c = chars[p];
            if (c < 256 ? (latin[c >> 6] & (1L << c)) != 0 : first.contains(in.codePointAt(p))) {
                return p;
            }
            p++;
        }
        return p;
    }

    private void addStart(int p) {
        int[] caps = null;
        if (captures) {
            caps = new int[slots];
            for (int i = 0; i < slots; i++) {
                caps[i] = -1;
            }
        }
        curPc[curCount] = 0;
        curStart[curCount] = p;
        curCaps[curCount] = caps;
        curPend[curCount] = 0;
        curBelow[curCount] = 0;
        curCount++;
    }

    private void swapLists() {
        int[] t = curPc;
        curPc = nextPc;
        nextPc = t;
        t = curStart;
        curStart = nextStart;
        nextStart = t;
        t = curPend;
        curPend = nextPend;
        nextPend = t;
        t = curBelow;
        curBelow = nextBelow;
        nextBelow = t;
        int[][] c = curCaps;
        curCaps = nextCaps;
        nextCaps = c;
        curCount = nextCount;
    }

    /**
     * Runs every root of position p through its closure, in priority order, filling the
     * next list. True when a thread matched: the roots after it are cut.
     */
    private boolean step(int p) {
        int gen = ++generation;
        nextCount = 0;
        for (int i = 0; i < curCount; i++) {
            int pc = curPc[i];
            if (pc >= size) {
                addNext(pc - size, curStart[i], curCaps[i], curPend[i], gen);
            } else if (closure(pc, p, curStart[i], curCaps[i], curPend[i], gen)) {
                return true;
            }
            settle(curBelow[i]);
        }
        return false;
    }

    private void push(int pc, int mask, int[] caps, int pend) {
        if (sp == stackPc.length) {
            int n = sp * 2;
            int[] a = new int[n];
            System.arraycopy(stackPc, 0, a, 0, sp);
            stackPc = a;
            a = new int[n];
            System.arraycopy(stackMask, 0, a, 0, sp);
            stackMask = a;
            a = new int[n];
            System.arraycopy(stackPend, 0, a, 0, sp);
            stackPend = a;
            int[][] c = new int[n][];
            System.arraycopy(stackCaps, 0, c, 0, sp);
            stackCaps = c;
        }
        stackPc[sp] = pc;
        stackMask[sp] = mask;
        stackCaps[sp] = caps;
        stackPend[sp] = pend;
        sp++;
    }

    /**
     * A thread died or matched: its reports count only if no thread of higher priority
     * matches later, since a backtracking matcher would not have come to it then. They go
     * to the nearest such thread still alive (the last root of the next position), which
     * passes them on when it dies; with none left they are the matcher's.
     */
    private void settle(int pend) {
        if (pend != 0) {
            if (nextCount > 0) {
                nextBelow[nextCount - 1] |= pend;
            } else {
                if ((pend & HIT_END) != 0) {
                    in.hitEnd = true;
                }
                if ((pend & REQUIRE_END) != 0) {
                    in.requireEnd = true;
                }
            }
        }
    }

    private void addNext(int pc, int start, int[] caps, int pend, int gen) {
        if (rootSeen[pc] == gen) {
            settle(pend);
            return;
        }
        rootSeen[pc] = gen;
        nextPc[nextCount] = pc;
        nextStart[nextCount] = start;
        nextCaps[nextCount] = caps;
        nextPend[nextCount] = pend;
        nextBelow[nextCount] = 0;
        nextCount++;
    }

    /**
     * Follows one root through the instructions that read nothing at position p, depth
     * first in priority order: the preferred way of each instruction is followed at once,
     * the other waits on the stack.
     */
    private boolean closure(int root, int p, int start, int[] rootCaps, int rootPend, int gen) {
        Program pr = prog;
        int[] op = pr.op;
        int to = in.to;
        char[] chars = in.chars;
        sp = 0;
        push(root, 0, rootCaps, rootPend);
        while (sp > 0) {
            sp--;
            int pc = stackPc[sp];
            int mask = stackMask[sp];
            int[] caps = stackCaps[sp];
            int pend = stackPend[sp];
            stackCaps[sp] = null;
            while (true) {
                int key = (pc << bits) | mask;
                if (nodeSeen[key] == gen) {
                    settle(pend);
                    break;
                }
                nodeSeen[key] = gen;
                int code = op[pc];
                if (code == Program.SET || code == Program.CHAR) {
                    if (p >= to) {
                        settle(pend | HIT_END);
                        break;
                    }
                    int c = chars[p];
                    if (c >= 0xd800 && c <= 0xdbff) {
                        c = in.codePointAt(p);
                    }
                    if (code == Program.CHAR ? c != pr.a[pc] : !((CharSet) pr.object[pc]).contains(c)) {
                        settle(pend);
                    } else {
                        addNext(c > 0xffff ? pc + 1 + size : pc + 1, start, caps, pend, gen);
                    }
                    break;
                }
                if (code == Program.SPLIT) {
                    push(pr.b[pc], mask, caps, pend);
                    pc = pr.a[pc];
                } else if (code == Program.JUMP) {
                    pc = pr.a[pc];
                } else if (code == Program.SAVE) {
                    if (captures) {
                        int[] copy = new int[slots];
                        System.arraycopy(caps, 0, copy, 0, slots);
                        copy[pr.a[pc]] = p;
                        caps = copy;
                    }
                    pc++;
                } else if (code == Program.ITER_START) {
                    mask |= 1 << pr.a[pc];
                    pc++;
                } else if (code == Program.ITER_END) {
                    int bit = 1 << pr.a[pc];
                    pc = (mask & bit) != 0 ? pr.b[pc] : pr.c[pc];
                    mask &= ~bit;
                } else if (code == Program.MATCH) {
                    if ((mode == ENTIRE && p != to) || (mode == ENDING && p != requiredEnd)) {
                        settle(pend);
                        break;
                    }
                    settle(pend);
                    while (sp > 0) {
                        stackCaps[--sp] = null;
                    }
                    matchStart = start;
                    matchEnd = p;
                    if (captures) {
                        int[] copy = new int[slots];
                        System.arraycopy(caps, 0, copy, 0, slots);
                        copy[0] = start;
                        copy[1] = p;
                        matchCaps = copy;
                    }
                    return true;
                } else {
                    // The zero-width tests; their reports travel with the thread.
                    boolean ok;
                    if (code == Program.ASSERT) {
                        boolean hit = in.hitEnd;
                        boolean require = in.requireEnd;
                        in.hitEnd = false;
                        in.requireEnd = false;
                        ok = Assertion.check(in, pr.a[pc], p);
                        pend |= (in.hitEnd ? HIT_END : 0) | (in.requireEnd ? REQUIRE_END : 0);
                        in.hitEnd = hit;
                        in.requireEnd = require;
                    } else if (code == Program.NOT_AHEAD) {
                        if (p >= to) {
                            pend |= HIT_END;
                            ok = true;
                        } else {
                            ok = !((CharSet) pr.object[pc]).contains(in.codePointAt(p));
                        }
                    } else {
                        ok = look(pc, p);
                        pend |= lookReport;
                    }
                    if (!ok) {
                        settle(pend);
                        break;
                    }
                    pc++;
                }
            }
        }
        return false;
    }

    /**
     * Evaluates the look-around at pc for position p, once per position; its body's
     * reports are left in lookReport.
     */
    private boolean look(int pc, int p) {
        Program pr = prog;
        int index = pr.d[pc];
        if (lookAt[index] == p) {
            lookReport = lookReports[index];
            return lookResult[index];
        }
        PikeVM sub = looks[index];
        if (sub == null) {
            sub = new PikeVM((Program) pr.object[pc]);
            looks[index] = sub;
        }
        int kind = pr.a[pc];
        int savedFrom = in.from;
        int savedTo = in.to;
        boolean savedHit = in.hitEnd;
        boolean savedRequire = in.requireEnd;
        in.hitEnd = false;
        in.requireEnd = false;
        boolean found;
        if (kind == Node.AHEAD || kind == Node.NOT_AHEAD) {
            if (kind == Node.NOT_AHEAD && p >= savedTo) {
                in.requireEnd = true;
            }
            if (in.transparent) {
                in.to = in.length;
            }
            found = sub.run(in, p, ANCHORED, false, 0, p, -1);
        } else {
            // Shortest first, as the platform tries them.
            if (in.transparent) {
                in.from = 0;
            }
            int first = Math.max(p - pr.c[pc], in.from);
            found = false;
            for (int j = p - pr.b[pc]; j >= first && !found; j--) {
                found = sub.run(in, j, ENDING, false, 0, j, p);
            }
        }
        int report = (in.hitEnd ? HIT_END : 0) | (in.requireEnd ? REQUIRE_END : 0);
        in.from = savedFrom;
        in.to = savedTo;
        in.hitEnd = savedHit;
        in.requireEnd = savedRequire;
        boolean result = kind == Node.AHEAD || kind == Node.BEHIND ? found : !found;
        lookAt[index] = p;
        lookResult[index] = result;
        lookReports[index] = report;
        lookReport = report;
        return result;
    }
}
