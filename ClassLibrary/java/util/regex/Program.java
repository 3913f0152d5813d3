package java.util.regex;

/**
 * Instructions for the matching engines, in parallel arrays: an opcode, up to four integer
 * operands and an object operand (a character set or the program of a look-around or
 * atomic body). A program runs from instruction 0 and succeeds at MATCH.
 */
final class Program {
    static final int CHAR = 0;         // a: code point
    static final int SET = 1;          // object: CharSet
    static final int SPLIT = 2;        // a: preferred branch, b: other branch
    static final int JUMP = 3;         // a: target
    static final int SAVE = 4;         // a: capture slot
    static final int MATCH = 5;
    static final int ASSERT = 6;       // a: Assertion kind
    static final int NOT_AHEAD = 7;    // object: CharSet; succeeds at the end or before a character not in it
    static final int LOOK = 8;         // a: Node look kind, b: shortest, c: longest body; object: body program
    static final int ITER_START = 9;   // a: loop level
    static final int ITER_END = 10;    // a: loop level, b: exit after an empty iteration, c: next otherwise
    static final int BACKREF = 11;     // a: group, b: Assertion.CASE_* mode
    static final int ATOMIC = 12;      // object: body program
    static final int REPEAT = 13;      // a: min, b: max (-1 unbounded), c: Node.GREEDY/LAZY/POSSESSIVE; object: CharSet
    static final int LOOP_INIT = 14;   // a: loop register
    static final int LOOP_TEST = 15;   // a: register, b: min, c: max, d: exit; next instruction is the body
    static final int LOOP_LAZY = 16;   // the same, preferring to leave
    static final int LOOP_BODY = 17;   // a: register
    static final int LOOP_NEXT = 18;   // a: register, b: the LOOP_TEST, c: exit
    static final int POSSESSIVE = 19;  // a: min, b: max (-1 unbounded); object: body program

    int[] op = new int[16];
    int[] a = new int[16];
    int[] b = new int[16];
    int[] c = new int[16];
    int[] d = new int[16];
    Object[] object = new Object[16];
    int length;

    /** Bits of loop levels the linear engine tracks (levels of nested loops whose body may be empty). */
    int levels;
    /** The number of look-around instructions; the linear engine keeps one result per each. */
    int looks;
    /** Registers the backtracking engine needs: capture slots, then two per counted loop. */
    int registers;

    int emit(int opcode, int a0, int b0, int c0, Object o) {
        if (length == op.length) {
            int size = length * 2;
            op = grow(op, size);
            a = grow(a, size);
            b = grow(b, size);
            c = grow(c, size);
            d = grow(d, size);
            Object[] objects = new Object[size];
            System.arraycopy(object, 0, objects, 0, length);
            object = objects;
        }
        op[length] = opcode;
        a[length] = a0;
        b[length] = b0;
        c[length] = c0;
        object[length] = o;
        return length++;
    }

    private int[] grow(int[] old, int size) {
        int[] bigger = new int[size];
        System.arraycopy(old, 0, bigger, 0, length);
        return bigger;
    }
}
