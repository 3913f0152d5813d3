package java.util.regex;

/**
 * The backtracking engine, for the patterns the linear engine does not take (see
 * Pattern). It tries the alternatives of a program depth first, as the platform's matcher
 * does, on an explicit stack of choices, so that a long input does not overflow the Java
 * stack. Registers (capture slots, then a count and an iteration start per counted loop)
 * are written through a trail that backtracking unwinds.
 *
 * Atomic groups and look-around bodies are sub-programs run to their first match by a
 * nested call; their choices are dropped when they return, so nothing backtracks into
 * them, and the groups they set keep their values (see keep).
 */
final class Backtracker {
    static final int ANY_END = 0;
    static final int ENTIRE = 1;
    static final int ENDING = 2;

    private static final int ALTERNATIVE = 0;
    private static final int BACK_OFF = 1;    // a greedy REPEAT gives back one character
    private static final int TAKE_MORE = 2;   // a lazy REPEAT takes one more
    private static final int WIDTH = 5;

    private final Program program;
    private final int groups;
    private Input in;
    int[] regs;
    private int[] trail = new int[64];
    private int trailTop;
    private int[] stack = new int[WIDTH * 32];
    private int top;

    Backtracker(Program program, int groups) {
        this.program = program;
        this.groups = groups;
        this.regs = new int[program.registers];
    }

    /**
     * Matches at start (mode ANY_END or ENTIRE), or searches from start to lastStart when
     * find is true; the capture slots are in regs afterwards.
     */
    boolean match(Input input, int start, int lastStart, boolean find, int mode, CharSet firstChars) {
        in = input;
        int last = find ? lastStart : start;
        // Once per search, not per start position: groups kept by an atomic group or a
        // look-around in a failed attempt stay visible, as on the platform.
        for (int i = 0; i < regs.length; i++) {
            regs[i] = -1;
        }
        for (int s = start; s <= last; s++) {
            if (firstChars != null) {
                while (s <= last && s < in.to && !firstChars.contains(in.codePointAt(s))) {
                    s++;
                }
                if (s > last) {
                    break;
                }
            }
            if (s > start && PikeVM.insidePair(in.chars, s)) {
                continue;
            }
            trailTop = 0;
            top = 0;
            regs[0] = s;
            int end = exec(program, s, mode, -1);
            if (end >= 0) {
                regs[1] = end;
                return true;
            }
        }
        return false;
    }

    private void setRegister(int r, int value) {
        if (trailTop + 2 > trail.length) {
            int[] bigger = new int[trail.length * 2];
            System.arraycopy(trail, 0, bigger, 0, trailTop);
            trail = bigger;
        }
        trail[trailTop++] = r;
        trail[trailTop++] = regs[r];
        regs[r] = value;
    }

    private void undo(int mark) {
        while (trailTop > mark) {
            trailTop -= 2;
            regs[trail[trailTop]] = trail[trailTop + 1];
        }
    }

    private void push(int kind, int pc, int pos, int extra) {
        if (top + WIDTH > stack.length) {
            int[] bigger = new int[stack.length * 2];
            System.arraycopy(stack, 0, bigger, 0, top);
            stack = bigger;
        }
        stack[top] = kind;
        stack[top + 1] = pc;
        stack[top + 2] = pos;
        stack[top + 3] = trailTop;
        stack[top + 4] = extra;
        top += WIDTH;
    }

    private int width(int c) {
        return c > 0xffff ? 2 : 1;
    }

    /** Runs p from pos; the end of its first match, or -1 (with its register writes undone). */
    private int exec(Program p, int pos, int mode, int requiredEnd) {
        int base = top;
        int trailBase = trailTop;
        int[] op = p.op;
        int pc = 0;
        while (true) {
            boolean ok = true;
            switch (op[pc]) {
            case Program.CHAR:
            case Program.SET: {
                if (pos >= in.to) {
                    in.hitEnd = true;
                    ok = false;
                    break;
                }
                int c = in.codePointAt(pos);
                ok = op[pc] == Program.CHAR ? c == p.a[pc] : ((CharSet) p.object[pc]).contains(c);
                if (ok) {
                    pos += width(c);
                    pc++;
                }
                break;
            }
            case Program.SPLIT:
                push(ALTERNATIVE, p.b[pc], pos, 0);
                pc = p.a[pc];
                break;
            case Program.JUMP:
                pc = p.a[pc];
                break;
            case Program.SAVE:
                setRegister(p.a[pc], pos);
                pc++;
                break;
            case Program.ASSERT:
                ok = Assertion.check(in, p.a[pc], pos);
                pc++;
                break;
            case Program.BACKREF: {
                int end = backReference(p.a[pc], p.b[pc], pos);
                ok = end >= 0;
                pos = end;
                pc++;
                break;
            }
            case Program.ATOMIC: {
                int mark = trailTop;
                int end = exec((Program) p.object[pc], pos, ANY_END, -1);
                ok = end >= 0;
                if (ok) {
                    keep(mark);
                }
                pos = end;
                pc++;
                break;
            }
            case Program.POSSESSIVE: {
                int end = possessive(p, pc, pos);
                ok = end >= 0;
                pos = end;
                pc++;
                break;
            }
            case Program.LOOK:
                ok = look(p, pc, pos);
                pc++;
                break;
            case Program.REPEAT: {
                int end = repeat(p, pc, pos);
                ok = end >= 0;
                pos = end;
                pc++;
                break;
            }
            case Program.LOOP_INIT:
                setRegister(p.a[pc], 0);
                pc++;
                break;
            case Program.LOOP_TEST:
            case Program.LOOP_LAZY: {
                int count = regs[p.a[pc]];
                int max = p.c[pc];
                if (count < p.b[pc]) {
                    pc++;
                } else if (max < 0 || count < max) {
                    if (op[pc] == Program.LOOP_TEST) {
                        push(ALTERNATIVE, p.d[pc], pos, 0);
                        pc++;
                    } else {
                        push(ALTERNATIVE, pc + 1, pos, 0);
                        pc = p.d[pc];
                    }
                } else {
                    pc = p.d[pc];
                }
                break;
            }
            case Program.LOOP_BODY:
                setRegister(p.a[pc] + 1, pos);
                pc++;
                break;
            case Program.LOOP_NEXT: {
                int r = p.a[pc];
                if (pos == regs[r + 1]) {
                    pc = p.c[pc]; // an iteration that read nothing ends the loop
                } else {
                    setRegister(r, regs[r] + 1);
                    pc = p.b[pc];
                }
                break;
            }
            default: // MATCH
                if ((mode == ENTIRE && pos != in.to) || (mode == ENDING && pos != requiredEnd)) {
                    ok = false;
                    break;
                }
                top = base;
                return pos;
            }
            if (ok) {
                continue;
            }
            // Back to the latest choice of this run.
            while (true) {
                if (top == base) {
                    undo(trailBase);
                    return -1;
                }
                top -= WIDTH;
                int kind = stack[top];
                int resume = stack[top + 1];
                int at = stack[top + 2];
                undo(stack[top + 3]);
                int extra = stack[top + 4];
                if (kind == ALTERNATIVE) {
                    pc = resume;
                    pos = at;
                    break;
                }
                if (kind == BACK_OFF) {
                    pos = backOne(at, extra);
                    if (pos > extra) {
                        push(BACK_OFF, resume, pos, extra);
                    }
                    pc = resume;
                    break;
                }
                pos = takeMore(p, resume, at, extra);
                if (pos >= 0) {
                    pc = resume;
                    break;
                }
            }
        }
    }

    /**
     * X{min,max}+ of a body other than one set: the body's first match, again and again,
     * up to max or until it fails or matches empty; fewer than min fails. What each
     * iteration captured stays.
     */
    private int possessive(Program p, int pc, int pos) {
        Program body = (Program) p.object[pc];
        int min = p.a[pc];
        int max = p.b[pc];
        int count = 0;
        while (max < 0 || count < max) {
            int mark = trailTop;
            int end = exec(body, pos, ANY_END, -1);
            if (end < 0) {
                break;
            }
            keep(mark);
            count++;
            if (end == pos && count >= min) {
                break;
            }
            pos = end;
        }
        return count < min ? -1 : pos;
    }

    /** One code point before end, not before limit. */
    private int backOne(int end, int limit) {
        char[] chars = in.chars;
        if (end - 2 >= limit && chars[end - 1] >= '\uDC00' && chars[end - 1] <= '\uDFFF'
                && chars[end - 2] >= '\uD800' && chars[end - 2] <= '\uDBFF') {
            return end - 2;
        }
        return end - 1;
    }

    /** A lazy REPEAT before resume takes one more character at pos; -1 when it cannot. */
    private int takeMore(Program p, int resume, int pos, int count) {
        int pc = resume - 1;
        if (pos >= in.to) {
            in.hitEnd = true;
            return -1;
        }
        int c = in.codePointAt(pos);
        if (!((CharSet) p.object[pc]).contains(c)) {
            return -1;
        }
        pos += width(c);
        count++;
        int max = p.b[pc];
        if (max < 0 || count < max) {
            push(TAKE_MORE, resume, pos, count);
        }
        return pos;
    }

    /** REPEAT at pc from pos: the end of its first choice, -1 when it cannot match. */
    private int repeat(Program p, int pc, int pos) {
        CharSet set = (CharSet) p.object[pc];
        int min = p.a[pc];
        int max = p.b[pc];
        int how = p.c[pc];
        int count = 0;
        int limit = how == Node.LAZY ? min : max;
        int minEnd = min == 0 ? pos : -1;
        while (limit < 0 || count < limit) {
            if (pos >= in.to) {
                in.hitEnd = true;
                break;
            }
            int c = in.codePointAt(pos);
            if (!set.contains(c)) {
                break;
            }
            pos += width(c);
            count++;
            if (count == min) {
                minEnd = pos;
            }
        }
        if (count < min) {
            return -1;
        }
        if (how == Node.LAZY) {
            if (max < 0 || count < max) {
                push(TAKE_MORE, pc + 1, pos, count);
            }
        } else if (how == Node.GREEDY && pos > minEnd) {
            push(BACK_OFF, pc + 1, pos, minEnd);
        }
        return pos;
    }

    private int backReference(int group, int caseMode, int pos) {
        if (group > groups) {
            return -1;
        }
        int start = regs[2 * group];
        int end = regs[2 * group + 1];
        if (start < 0 || end < 0) {
            return -1;
        }
        int length = end - start;
        if (pos + length > in.to) {
            in.hitEnd = true;
            return -1;
        }
        char[] chars = in.chars;
        for (int i = 0; i < length; i++) {
            int a = chars[start + i];
            int b = chars[pos + i];
            if (a == b) {
                continue;
            }
            if (caseMode == Assertion.CASE_ASCII) {
                if (!CharSet.isAsciiLetter(a) || (a | 0x20) != (b | 0x20) || !CharSet.isAsciiLetter(b)) {
                    return -1;
                }
            } else if (caseMode == Assertion.CASE_UNICODE) {
                int ua = CharSet.toUpperCase(a);
                int ub = CharSet.toUpperCase(b);
                if (ua != ub && CharSet.toLowerCase(ua) != CharSet.toLowerCase(ub)) {
                    return -1;
                }
            } else {
                return -1;
            }
        }
        return pos + length;
    }

    private boolean look(Program p, int pc, int pos) {
        int kind = p.a[pc];
        Program body = (Program) p.object[pc];
        int savedFrom = in.from;
        int savedTo = in.to;
        int mark = trailTop;
        boolean found = false;
        if (kind == Node.AHEAD || kind == Node.NOT_AHEAD) {
            if (kind == Node.NOT_AHEAD && pos >= savedTo) {
                in.requireEnd = true;
            }
            if (in.transparent) {
                in.to = in.length;
            }
            found = exec(body, pos, ANY_END, -1) >= 0;
        } else {
            if (in.transparent) {
                in.from = 0;
            }
            int first = Math.max(pos - p.c[pc], in.from);
            for (int j = pos - p.b[pc]; j >= first && !found; j--) {
                found = exec(body, j, ENDING, pos) >= 0;
            }
        }
        in.from = savedFrom;
        in.to = savedTo;
        if (found) {
            keep(mark);
        }
        return kind == Node.AHEAD || kind == Node.BEHIND ? found : !found;
    }

    /**
     * The register writes since mark stay whatever happens later: groups set inside an
     * atomic group or a look-around whose body matched keep their values when the match
     * backtracks past it (even after a negative look-around fails), as on the platform.
     */
    private void keep(int mark) {
        trailTop = mark;
    }
}
