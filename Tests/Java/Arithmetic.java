// Integer, long, float and double arithmetic at the edges Java defines exactly: overflow
// of division, remainders of negative numbers, conversions of NaN and huge values, shift
// counts masked to 5 and 6 bits, comparisons involving NaN. Floating results are printed
// as their bits so the output does not depend on decimal formatting.
public class Arithmetic {
    static void p(String label, int v) {
        System.out.println(label + " = " + v);
    }

    static void p(String label, long v) {
        System.out.println(label + " = " + v);
    }

    static void f(String label, float v) {
        System.out.println(label + " = 0x" + Integer.toHexString(Float.floatToRawIntBits(v)));
    }

    static void d(String label, double v) {
        System.out.println(label + " = 0x" + Long.toHexString(Double.doubleToRawLongBits(v)));
    }

    // Values pass through methods so the compiler cannot fold the operations.
    static int i(int v) { return v; }
    static long l(long v) { return v; }
    static float fl(float v) { return v; }
    static double db(double v) { return v; }

    public static void main(String[] args) {
        int min = i(Integer.MIN_VALUE);
        long lmin = l(Long.MIN_VALUE);
        p("MIN / -1", min / i(-1));
        p("MIN % -1", min % i(-1));
        p("-7 / 2", i(-7) / i(2));
        p("-7 % 2", i(-7) % i(2));
        p("7 % -2", i(7) % i(-2));
        p("MAX + 1", i(Integer.MAX_VALUE) + i(1));
        p("MAX * MAX", i(Integer.MAX_VALUE) * i(Integer.MAX_VALUE));
        p("LMIN / -1", lmin / l(-1));
        p("LMIN % -1", lmin % l(-1));
        p("-7L / 2", l(-7) / l(2));
        p("-7L % 2", l(-7) % l(2));
        p("big * big", l(0x123456789L) * l(0x987654321L));
        p("1 << 33", i(1) << i(33));
        p("1 << -1", i(1) << i(-1));
        p("-1 >>> 28", i(-1) >>> i(28));
        p("-16 >> 2", i(-16) >> i(2));
        p("1L << 63", l(1) << i(63));
        p("1L << 64", l(1) << i(64));
        p("-1L >>> 60", l(-1) >>> i(60));
        p("-1L >> 70", l(-1) >> i(70));
        p("lcmp 1 2", Long.valueOf(l(1)).compareTo(Long.valueOf(l(2))));
        p("lcmp", l(5) > l(-5) ? 1 : 0);
        p("(int) NaN", (int) fl(Float.NaN));
        p("(long) NaN", (long) db(Double.NaN));
        p("(int) 1e10", (int) db(1e10));
        p("(int) -1e10", (int) db(-1e10));
        p("(long) 1e30", (long) db(1e30));
        p("(long) -1e30", (long) db(-1e30));
        p("(int) 1e10f", (int) fl(1e10f));
        p("(long) -1e10f", (long) fl(-1e10f));
        p("(int) -2.7", (int) db(-2.7));
        p("(byte) 200", (byte) i(200));
        p("(short) 70000", (short) i(70000));
        p("(char) -1", (char) i(-1));
        p("(int) LMIN", (int) lmin);
        double nan = db(Double.NaN);
        p("NaN < 1", nan < db(1) ? 1 : 0);
        p("NaN > 1", nan > db(1) ? 1 : 0);
        p("NaN == NaN", nan == nan ? 1 : 0);
        p("NaN != NaN", nan != nan ? 1 : 0);
        p("fNaN >= 0", fl(Float.NaN) >= fl(0) ? 1 : 0);
        p("-0.0 == 0.0", db(-0.0) == db(0.0) ? 1 : 0);
        d("0.1 + 0.2", db(0.1) + db(0.2));
        d("1 / 3", db(1) / db(3));
        d("1 / 0", db(1) / db(0));
        d("-1 / 0", db(-1) / db(0));
        d("0 / 0", db(0) / db(0));
        d("5.5 % 2", db(5.5) % db(2));
        d("-5.5 % 2", db(-5.5) % db(2));
        d("1e308 * 10", db(1e308) * db(10));
        d("4.9e-324 / 2", db(4.9e-324) / db(2));
        d("(double) 0.1f", (double) fl(0.1f));
        d("(double) LMIN", (double) lmin);
        d("(double) 2^53+1", (double) l(9007199254740993L));
        f("0.1f + 0.2f", fl(0.1f) + fl(0.2f));
        f("1f / 3f", fl(1) / fl(3));
        f("5.5f % -2f", fl(5.5f) % fl(-2));
        f("(float) 0.1", (float) db(0.1));
        f("(float) 1e40", (float) db(1e40));
        f("(float) MAX", (float) i(Integer.MAX_VALUE));
        f("1e38f * 10f", fl(1e38f) * fl(10));
        f("-0f * 1f", fl(-0f) * fl(1));
        d("Math.sqrt(2)", Math.sqrt(db(2)));
        p("Math.abs(MIN)", Math.abs(min));
        p("Math.max", Math.max(i(3), i(-4)));
        long acc = 1;
        for (int k = 0; k < 70; k++) acc = acc * 31 + k;
        p("hash loop", acc);
        int iacc = 7;
        for (int k = 0; k < 1000; k++) iacc = iacc * 1103515245 + 12345;
        p("lcg", iacc);
    }
}
