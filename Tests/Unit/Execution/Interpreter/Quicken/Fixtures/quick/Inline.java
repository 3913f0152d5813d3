package quick;

// Trivial static callees, each called where the value below its arguments shows whether the
// inlined pops and push left the caller's operand stack as the call would have.
public class Inline {
    static int three() { return 3; }
    static int hundred(int a, int b) { return 100; }
    static int four(int a, int b, int c, int d) { return 4; }
    static int thousand() { return 1000; }
    static Object nothing(int a) { return null; }
    static long one() { return 1L; }
    static double whole() { return 1.0; }
    static void empty(long a, long b, int c, int d) { }
    static void empty1(int a) { }

    public static long run() {
        long r = 9 - four(1, 2, 3, 4);             // 5
        r = r * 10 + (7 - three());                // 54
        r = r * 1000 + (2000 - thousand());        // 55000
        r = r + (hundred(5, 6) - 100);             // 55000
        r += nothing(8) == null ? 1 : 0;           // 55001
        r = r * 10 + one() + (long) whole();       // 550012
        // A word left behind by each inlined call would overflow the stack at the calls of
        // add; a word too many taken would unbalance the loop's count.
        int calls = 0;
        for (int i = 0; i < 1000000; i++) {
            empty(1L, 2L, 3, 4);
            empty1(i);
            calls = Main.add(calls, 1);
        }
        return calls == 1000000 ? r : -1;
    }

    public static int nullReceiver() {
        Square s = null;
        s.nothing();
        return 1;
    }
}
