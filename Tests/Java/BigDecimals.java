import java.math.BigDecimal;
import java.math.BigInteger;
import java.math.MathContext;
import java.math.RoundingMode;
import java.util.Random;

/** Seeded random BigDecimals through arithmetic, every rounding mode, contexts and texts. */
public class BigDecimals {
    static final Random RND = new Random(6061L);
    static final RoundingMode[] MODES = RoundingMode.values();

    static BigDecimal random(int maxDigits) {
        int digits = 1 + RND.nextInt(maxDigits);
        StringBuilder sb = new StringBuilder();
        if (RND.nextBoolean()) {
            sb.append('-');
        }
        for (int i = 0; i < digits; i++) {
            sb.append((char) ('0' + RND.nextInt(10)));
        }
        return new BigDecimal(new BigInteger(sb.toString()), RND.nextInt(41) - 20);
    }

    static void show(String what, Object value) {
        System.out.println(what + " = " + value);
    }

    static String forms(BigDecimal d) {
        return d + " | " + d.toPlainString() + " | " + d.toEngineeringString() + " | scale " + d.scale()
               + " precision " + d.precision();
    }

    interface Op {
        Object run();
    }

    static void attempt(String what, Op op) {
        try {
            Object r = op.run();
            show(what, r instanceof BigDecimal ? forms((BigDecimal) r) : r);
        } catch (ArithmeticException ex) {
            show(what, "ArithmeticException");
        } catch (IllegalArgumentException ex) {
            show(what, ex.getClass().getName());
        }
    }

    static void round(int r, final BigDecimal a, final BigDecimal b) {
        show(r + " a", forms(a));
        show(r + " b", forms(b));
        show(r + " a+b", forms(a.add(b)));
        show(r + " a-b", forms(a.subtract(b)));
        show(r + " a*b", forms(a.multiply(b)));
        show(r + " cmp", a.compareTo(b) + " " + a.equals(b) + " " + a.signum() + " " + a.hashCode());
        show(r + " unscaled", a.unscaledValue() + " " + a.ulp());
        final RoundingMode mode = MODES[RND.nextInt(MODES.length - 1)];
        final int scale = RND.nextInt(30) - 10;
        attempt(r + " divide " + scale + " " + mode, new Op() {
            public Object run() { return a.divide(b, scale, mode); } });
        attempt(r + " divide " + mode, new Op() { public Object run() { return a.divide(b, mode); } });
        attempt(r + " divide exact", new Op() { public Object run() { return a.divide(b); } });
        final MathContext mc = new MathContext(1 + RND.nextInt(40), MODES[RND.nextInt(MODES.length)]);
        show(r + " mc", mc);
        attempt(r + " divide mc", new Op() { public Object run() { return a.divide(b, mc); } });
        attempt(r + " add mc", new Op() { public Object run() { return a.add(b, mc); } });
        attempt(r + " multiply mc", new Op() { public Object run() { return a.multiply(b, mc); } });
        attempt(r + " round mc", new Op() { public Object run() { return a.round(mc); } });
        attempt(r + " divideToIntegralValue", new Op() {
            public Object run() { return a.divideToIntegralValue(b); } });
        attempt(r + " remainder", new Op() { public Object run() { return a.remainder(b); } });
        attempt(r + " divideAndRemainder mc", new Op() {
            public Object run() {
                BigDecimal[] qr = a.divideAndRemainder(b, mc);
                return forms(qr[0]) + " ; " + forms(qr[1]);
            } });
        final int n = RND.nextInt(12);
        attempt(r + " pow " + n, new Op() { public Object run() { return a.pow(n); } });
        attempt(r + " pow mc " + n, new Op() { public Object run() { return a.pow(n, mc); } });
        for (int i = 0; i < MODES.length; i++) {
            final RoundingMode m = MODES[i];
            attempt(r + " setScale " + m, new Op() { public Object run() { return a.setScale(2, m); } });
        }
        int k = RND.nextInt(30) - 15;
        show(r + " move " + k, forms(a.movePointLeft(k)) + " ; " + forms(a.movePointRight(k)) + " ; "
             + forms(a.scaleByPowerOfTen(k)));
        if (a.signum() != 0) {
            show(r + " strip", forms(a.stripTrailingZeros()));
        }
        show(r + " values", a.toBigInteger() + " " + a.longValue() + " " + a.intValue() + " "
             + a.doubleValue() + " " + a.floatValue());
        attempt(r + " exact", new Op() {
            public Object run() { return a.toBigIntegerExact() + " " + a.longValueExact(); } });
        show(r + " abs negate", forms(a.abs()) + " ; " + forms(a.negate()));
        attempt(r + " plus mc", new Op() { public Object run() { return a.plus(mc); } });
        show(r + " min max", a.min(b) + " " + a.max(b));
    }

    static void texts() {
        String[] numerals = {
            "0", "-0", "0.000", "1E+3", "1e-3", "-1.23E-10", "123.4500", "+7", ".5", "5.", "1E2147483647",
            "0E-2147483648", "12345678901234567890.0987654321", "1E", "1.2.3", "", "-", "e5", "1E+", "0x12",
            "9.999999999999999999E+999", "1_000"
        };
        for (int i = 0; i < numerals.length; i++) {
            final String s = numerals[i];
            attempt("parse '" + s + "'", new Op() {
                public Object run() {
                    BigDecimal d = new BigDecimal(s);
                    return d + " scale " + d.scale() + " precision " + d.precision();
                } });
        }
        StringBuilder sb = new StringBuilder("-0.");
        for (int i = 0; i < 430; i++) {
            sb.append((char) ('0' + (i * 3 + 1) % 10));
        }
        BigDecimal big = new BigDecimal(sb.toString());
        show("long numeral", forms(big));
        show("long numeral squared", forms(big.multiply(big)));
        show("long numeral rounded", forms(big.round(MathContext.DECIMAL64)));
        show("long numeral e-500", forms(big.scaleByPowerOfTen(-500)));
        double[] doubles = { 0.1, -2.5, 1e300, 4.9e-324, 123456.789, -0.0 };
        for (int i = 0; i < doubles.length; i++) {
            show("double " + doubles[i], forms(new BigDecimal(doubles[i])) + " ; "
                 + forms(BigDecimal.valueOf(doubles[i])) + " ; "
                 + forms(new BigDecimal(doubles[i], MathContext.DECIMAL32)));
        }
        show("valueOf", forms(BigDecimal.valueOf(12345, 3)) + " ; " + forms(BigDecimal.valueOf(-9L)));
        show("contexts", MathContext.DECIMAL32 + " " + MathContext.DECIMAL64 + " " + MathContext.DECIMAL128 + " "
             + MathContext.UNLIMITED + " " + new MathContext("precision=5 roundingMode=HALF_DOWN"));
    }

    static void errors() {
        final BigDecimal one = BigDecimal.ONE;
        final BigDecimal three = new BigDecimal(3);
        attempt("1/3 exact", new Op() { public Object run() { return one.divide(three); } });
        attempt("1/0", new Op() { public Object run() { return one.divide(BigDecimal.ZERO); } });
        attempt("0/0", new Op() { public Object run() { return BigDecimal.ZERO.divide(BigDecimal.ZERO); } });
        attempt("0/5", new Op() { public Object run() { return BigDecimal.ZERO.divide(new BigDecimal("5.00")); } });
        attempt("1/8", new Op() { public Object run() { return one.divide(new BigDecimal(8)); } });
        attempt("setScale unnecessary", new Op() {
            public Object run() { return new BigDecimal("1.25").setScale(1, RoundingMode.UNNECESSARY); } });
        attempt("pow -1", new Op() { public Object run() { return three.pow(-1); } });
        attempt("pow 1000000000", new Op() { public Object run() { return three.pow(1000000000); } });
        attempt("pow -2 mc", new Op() { public Object run() { return three.pow(-2, MathContext.DECIMAL32); } });
        attempt("scale overflow", new Op() {
            public Object run() { return new BigDecimal("1E-2147483647").movePointLeft(10); } });
        attempt("intValueExact", new Op() {
            public Object run() { return new BigDecimal("2147483648").intValueExact(); } });
        attempt("byteValueExact", new Op() { public Object run() { return new BigDecimal("1.5").byteValueExact(); } });
        attempt("bad rounding int", new Op() { public Object run() { return one.setScale(0, 8); } });
        attempt("ROUND_HALF_EVEN int", new Op() {
            public Object run() { return new BigDecimal("2.5").setScale(0, BigDecimal.ROUND_HALF_EVEN); } });
        try {
            new MathContext(-1);
            show("negative precision", "no exception");
        } catch (IllegalArgumentException ex) {
            show("negative precision", "IllegalArgumentException");
        }
        try {
            new MathContext("precision=5 roundingMode=NONE");
            show("bad context text", "no exception");
        } catch (IllegalArgumentException ex) {
            show("bad context text", "IllegalArgumentException");
        }
    }

    public static void main(String[] args) {
        for (int r = 0; r < 80; r++) {
            int digits = r < 40 ? 12 : 60;
            BigDecimal a = random(digits);
            BigDecimal b = r % 9 == 0 ? BigDecimal.ZERO : random(digits);
            round(r, a, b);
        }
        texts();
        errors();
    }
}
