// Writes the math corpus: arguments and the host's StrictMath results (and Java's %
// results), gzip-compressed. Run through make_corpus.sh; the output is committed.
//
// Layout, little-endian: sections of
//   u8 name length, name, u8 arity, u32 count, then count records of
//   arity argument words and one result word (u64 each; float operands in the low half).
import java.io.*;
import java.util.*;
import java.util.function.*;
import java.util.zip.GZIPOutputStream;

public class MathCorpus {
    static final SplittableRandom random = new SplittableRandom(0x5EED2026L);
    static DataOutputStream out;

    static void writeLong(long v) throws IOException { out.writeLong(Long.reverseBytes(v)); }
    static void writeInt(int v) throws IOException { out.writeInt(Integer.reverseBytes(v)); }

    // ---- argument sources
    static double anyBits() { return Double.longBitsToDouble(random.nextLong()); }
    static double uniform(double lo, double hi) { return lo + (hi - lo) * random.nextDouble(); }
    static double logUniform(int minExp, int maxExp) {
        int e = minExp + random.nextInt(maxExp - minExp + 1);
        double m = 1.0 + random.nextDouble();
        double v = Math.scalb(m, e);
        return random.nextBoolean() ? v : -v;
    }
    static double subnormal() {
        long bits = random.nextLong() & 0x000FFFFFFFFFFFFFL;
        int width = 1 + random.nextInt(52);
        bits &= (1L << width) - 1;
        if (bits == 0) bits = 1;
        double v = Double.longBitsToDouble(bits);
        return random.nextBoolean() ? v : -v;
    }
    static double near(double p) {
        long bits = Double.doubleToRawLongBits(p) + (random.nextInt(33) - 16);
        return Double.longBitsToDouble(bits);
    }
    static final double[] SPECIALS = {
        0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, Double.MIN_VALUE, -Double.MIN_VALUE,
        Double.MIN_NORMAL, -Double.MIN_NORMAL, Double.MAX_VALUE, -Double.MAX_VALUE,
        Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.NaN, Math.PI, -Math.PI,
        Math.PI / 2, -Math.PI / 2, Math.PI / 4, Math.E, 1e22, -1e22, 1e300, 1e-300,
        709.782712893383973096, -745.13321910194110842, 22.0, 0x1p-27, 0x1p-28, 0x1p-54,
        0x1p31, 0x1p52, 0x1p53, 0x1p63, 0x1p64, 0x1p66, 0.4375, 0.975, 1.1875, 2.4375,
        0.41422, -0.2929, 0.6744, 3.0, 10.0, 0.1, 100.0, 1e-5
    };
    static double special() { return SPECIALS[random.nextInt(SPECIALS.length)]; }

    // Arguments near multiples of pi/2, the hard cases of the trigonometric reduction.
    static double nearPiMultiple() {
        double n;
        switch (random.nextInt(3)) {
            case 0: n = 1 + random.nextInt(64); break;
            case 1: n = 1 + random.nextInt(1 << 20); break;
            default: n = Math.floor(Math.scalb(1.0 + random.nextDouble(), random.nextInt(1000)));
        }
        return near(n * (Math.PI / 2));
    }

    @SafeVarargs
    static DoubleSupplier mix(DoubleSupplier... sources) {
        return () -> sources[random.nextInt(sources.length)].getAsDouble();
    }

    static DoubleSupplier common() {
        return mix(MathCorpus::anyBits, MathCorpus::special, MathCorpus::subnormal,
                   () -> logUniform(-1074, 1023), () -> logUniform(-60, 60));
    }

    // Arguments whose root lies within a hair of the midpoint between two doubles: with a
    // 54-bit odd M whose square is c (mod 2^55) for a small c, x = (M^2 - c) * 2^(2e) is a
    // double and sqrt(x) is just below the midpoint M * 2^e (above it when M^2 is -c mod
    // 2^55 and x = M^2 + c). Also squares of 26-bit integers (exact roots) and their
    // neighbours, and subnormals.
    static double hardSqrtArgument() {
        int kind = random.nextInt(4);
        if (kind <= 1) {
            java.math.BigInteger m;
            long c;
            do {
                c = 8L * random.nextInt(1 << 20) + (kind == 0 ? 1 : 7);
                m = oddRootModulo55(kind == 0 ? c : -c);
            } while (m == null);
            java.math.BigInteger square = m.multiply(m);
            java.math.BigInteger x = kind == 0 ? square.subtract(java.math.BigInteger.valueOf(c))
                                               : square.add(java.math.BigInteger.valueOf(c));
            long top = x.shiftRight(55).longValueExact();  // the low 55 bits are zero
            int e = random.nextInt(1000) - 555;
            return Math.scalb((double) top, 55 + 2 * e);
        }
        if (kind == 2) {
            long y = 1 + random.nextInt(1 << 26);
            double x = Math.scalb((double) (y * y), 2 * (random.nextInt(900) - 450));
            return random.nextBoolean() ? x : near(x);
        }
        return Math.abs(subnormal());
    }

    // An odd M in [2^53, 2^54) with M^2 = v (mod 2^55), v = 1 (mod 8), or null: a root
    // modulo 8 lifted one bit at a time, then the one of its four companions in range.
    static java.math.BigInteger oddRootModulo55(long v) {
        java.math.BigInteger two55 = java.math.BigInteger.ONE.shiftLeft(55);
        java.math.BigInteger target = java.math.BigInteger.valueOf(v).mod(two55);
        java.math.BigInteger r = java.math.BigInteger.ONE;
        for (int k = 3; k < 55; k++) {
            java.math.BigInteger bit = java.math.BigInteger.ONE.shiftLeft(k + 1);
            if (!r.multiply(r).subtract(target).mod(bit).equals(java.math.BigInteger.ZERO)) {
                r = r.add(java.math.BigInteger.ONE.shiftLeft(k - 1));
            }
        }
        java.math.BigInteger half = java.math.BigInteger.ONE.shiftLeft(54);
        java.math.BigInteger[] roots = {r, two55.subtract(r), r.add(half).mod(two55), half.subtract(r).mod(two55)};
        for (java.math.BigInteger m : roots) {
            if (m.bitLength() == 54 && m.multiply(m).mod(two55).equals(target)) return m;
        }
        return null;
    }

    // ---- sections
    static void section1(String name, int count, DoubleSupplier arg, DoubleUnaryOperator f)
            throws IOException {
        writeHeader(name, 1, count);
        for (int i = 0; i < count; i++) {
            double x = arg.getAsDouble();
            writeLong(Double.doubleToRawLongBits(x));
            writeLong(Double.doubleToRawLongBits(f.applyAsDouble(x)));
        }
    }

    static void section2(String name, int count, DoubleSupplier a, DoubleSupplier b,
                         DoubleBinaryOperator f) throws IOException {
        writeHeader(name, 2, count);
        for (int i = 0; i < count; i++) {
            double x = a.getAsDouble(), y = b.getAsDouble();
            writeLong(Double.doubleToRawLongBits(x));
            writeLong(Double.doubleToRawLongBits(y));
            writeLong(Double.doubleToRawLongBits(f.applyAsDouble(x, y)));
        }
    }

    static void writeHeader(String name, int arity, int count) throws IOException {
        out.writeByte(name.length());
        out.writeBytes(name);
        out.writeByte(arity);
        writeInt(count);
    }

    static float anyFloat() {
        switch (random.nextInt(4)) {
            case 0: return Float.intBitsToFloat(random.nextInt());
            case 1: return (float) logUniform(-149, 127);
            case 2: return (float) uniform(-100, 100);
            default: return (float) special();
        }
    }

    public static void main(String[] args) throws IOException {
        out = new DataOutputStream(new BufferedOutputStream(
            new GZIPOutputStream(new FileOutputStream(args[0]))));
        int n = 9000;
        DoubleSupplier trig = mix(common(), () -> uniform(-10, 10), () -> uniform(-1e6, 1e6),
                                  () -> logUniform(20, 1023), MathCorpus::nearPiMultiple,
                                  () -> uniform(-1, 1));
        section1("sin", n, trig, StrictMath::sin);
        section1("cos", n, trig, StrictMath::cos);
        section1("tan", n, trig, StrictMath::tan);
        DoubleSupplier unit = mix(common(), () -> uniform(-1, 1), () -> near(1.0), () -> near(-1.0),
                                  () -> near(0.5), () -> near(-0.5), () -> near(0.975),
                                  () -> logUniform(-60, -1));
        section1("asin", n, unit, StrictMath::asin);
        section1("acos", n, unit, StrictMath::acos);
        DoubleSupplier atan = mix(common(), () -> uniform(-3, 3), () -> near(0.4375),
                                  () -> near(1.1875), () -> near(2.4375), () -> logUniform(50, 70));
        section1("atan", n, atan, StrictMath::atan);
        DoubleSupplier exp = mix(common(), () -> uniform(-750, 750), () -> uniform(-2, 2),
                                 () -> near(709.782712893383973096), () -> near(-745.13321910194110842),
                                 () -> uniform(-745.2, -708), () -> logUniform(-60, -20));
        section1("exp", n, exp, StrictMath::exp);
        section1("expm1", n, exp, StrictMath::expm1);
        section1("sinh", n, exp, StrictMath::sinh);
        section1("cosh", n, exp, StrictMath::cosh);
        section1("tanh", n, mix(exp, () -> uniform(-25, 25)), StrictMath::tanh);
        DoubleSupplier log = mix(common(), () -> Math.abs(logUniform(-1074, 1023)), () -> near(1.0),
                                 () -> uniform(0, 3), () -> Math.abs(subnormal()));
        section1("log", n, log, StrictMath::log);
        section1("log10", n, log, StrictMath::log10);
        DoubleSupplier log1p = mix(common(), () -> uniform(-1, 2), () -> near(-0.2929),
                                   () -> near(0.41422), () -> near(-1.0), () -> logUniform(-60, -20));
        section1("log1p", n, log1p, StrictMath::log1p);
        section1("sqrt", n, common(), StrictMath::sqrt);
        section1("cbrt", n, common(), StrictMath::cbrt);
        DoubleSupplier rounding = mix(common(), () -> uniform(-1e6, 1e6), () -> uniform(-2, 2),
                                      () -> logUniform(45, 56));
        section1("floor", n, rounding, StrictMath::floor);
        section1("ceil", n, rounding, StrictMath::ceil);

        int m = 8000;
        section2("atan2", m, common(), common(), StrictMath::atan2);
        DoubleSupplier base = mix(common(), () -> uniform(-10, 10), () -> near(1.0),
                                  () -> near(-1.0), () -> uniform(0, 2));
        DoubleSupplier power = mix(common(), () -> uniform(-50, 50),
                                   () -> (double) (random.nextInt(201) - 100),
                                   () -> logUniform(25, 70), () -> uniform(-1100, 1100));
        section2("pow", m, base, power, StrictMath::pow);
        DoubleSupplier sides = mix(common(), MathCorpus::subnormal, () -> logUniform(490, 1023),
                                   () -> logUniform(-1022, -490));
        section2("hypot", m, sides, sides, StrictMath::hypot);
        section2("nextafter", m, common(), mix(common(), MathCorpus::special),
                 StrictMath::nextAfter);

        DoubleSupplier dividend = mix(common(), () -> uniform(-1e6, 1e6));
        section2("drem", 10000, dividend, common(), (a, b) -> a % b);
        writeHeader("frem", 2, 5000);
        for (int i = 0; i < 5000; i++) {
            float a = anyFloat(), b = anyFloat();
            writeLong(Float.floatToRawIntBits(a) & 0xFFFFFFFFL);
            writeLong(Float.floatToRawIntBits(b) & 0xFFFFFFFFL);
            writeLong(Float.floatToRawIntBits(a % b) & 0xFFFFFFFFL);
        }
        // Square roots for the comparison of the x87 instruction with the software root:
        // the hard cases, then positive doubles of every exponent. Written last, so that
        // the sections above keep their random arguments.
        section1("sqrt_hard", 6000, MathCorpus::hardSqrtArgument, StrictMath::sqrt);
        section1("sqrt_random", 30000, mix(() -> Math.abs(anyBits()), () -> Math.abs(subnormal()),
                                           () -> Math.abs(logUniform(-1074, 1023))), StrictMath::sqrt);
        out.close();
    }
}
