import java.util.Random;

// Double products and quotients must be the correctly rounded IEEE 754 result, subnormal
// results included, in strictfp code and elsewhere; float arithmetic is rounded once.
// Hard cases one by one, then seeded corpora that land near and inside the subnormal range,
// each summed into a digest of the result bits.
public class ExactDoubles {
    static strictfp class Strict {
        static double mul(double a, double b) { return a * b; }
        static double div(double a, double b) { return a / b; }
        static float fmul(float a, float b) { return a * b; }
        static float fdiv(float a, float b) { return a / b; }
    }

    static class Plain {
        static double mul(double a, double b) { return a * b; }
        static double div(double a, double b) { return a / b; }
        static float fmul(float a, float b) { return a * b; }
        static float fdiv(float a, float b) { return a / b; }
    }

    static final double MIN = Double.MIN_VALUE;
    static final double NORMAL = Double.MIN_NORMAL;
    static final double MAX = Double.MAX_VALUE;
    static final double INF = Double.POSITIVE_INFINITY;

    // Pairs of operands, each used for a product and a quotient.
    static final double[][] HARD = {
        {0x1.e2cf8359da954p-515, 0x1.7c6d249ec713dp-515},
        {0x1.576e32097798cp-1000, 0x1.d469678e10e70p+30},
        {MIN, 0.5}, {MIN, 1.5}, {MIN, 2.5}, {MIN, 0.75}, {-MIN, 0.5}, {MIN, -3.0},
        {NORMAL, 0.5}, {NORMAL, 1.0 - 0x1p-53}, {NORMAL, 1.0 + 0x1p-52}, {NORMAL, 3.0},
        {0x1.fffffffffffffp-1023, 1.0 + 0x1p-52}, {0x1.fffffffffffffp-1023, 0x1.0000000000001p0},
        {0x1.0000000000001p-537, 0x1p-537}, {0x1.8p-537, 0x1.8p-538}, {0x1.0000000000003p-540, 0x1.8p-534},
        {0x1.fffffffffffffp-1, 0x1p-1022}, {0x1p-1074, 0x1p-1}, {0x1.8p-1074, 0x1p-1},
        {0x1.123456789abcdp-1030, 0x1.fedcba9876543p-10}, {0x1.123456789abcdp-50, 0x1.fedcba9876543p-980},
        {MAX, 2.0}, {MAX, 0.5}, {-MAX, MAX}, {MAX, 1.0 + 0x1p-52}, {0x1.fffffffffffffp1023, 0x1.0000000000001p0},
        {MIN, MIN}, {-MIN, MIN}, {MIN, MAX}, {MAX, MIN}, {1.0, MAX}, {3.0, 0x1p1023},
        {0.0, -5.0}, {-0.0, 0.0}, {0.0, INF}, {INF, 0.0}, {INF, INF}, {-INF, 2.0}, {Double.NaN, 1.0},
        {1.0, 3.0}, {2.0, 3.0}, {-7.0, 0.1}, {0x1.fffffffffffffp0, 0x1.fffffffffffffp0},
    };

    static long digest;
    static int subnormals;

    static void take(double r) {
        long bits = Double.doubleToLongBits(r);
        digest = digest * 31 + bits;
        if (r != 0 && Math.abs(r) < NORMAL) subnormals++;
    }

    static void take(float r) {
        int bits = Float.floatToIntBits(r);
        digest = digest * 31 + bits;
        if (r != 0 && Math.abs(r) < Float.MIN_NORMAL) subnormals++;
    }

    static String hex(double d) {
        return Long.toHexString(Double.doubleToLongBits(d));
    }

    // A double with random mantissa bits and the given unbiased exponent (normal range).
    static double normal(Random random, int exponent) {
        long mantissa = random.nextLong() & 0xFFFFFFFFFFFFFL;
        long sign = random.nextBoolean() ? 0x8000000000000000L : 0;
        return Double.longBitsToDouble(sign | ((long) (exponent + 1023) << 52) | mantissa);
    }

    static double subnormal(Random random) {
        long mantissa = random.nextLong() & 0xFFFFFFFFFFFFFL;
        return Double.longBitsToDouble(mantissa == 0 ? 1 : mantissa);
    }

    static float normalFloat(Random random, int exponent) {
        int mantissa = random.nextInt() & 0x7FFFFF;
        int sign = random.nextBoolean() ? 0x80000000 : 0;
        return Float.intBitsToFloat(sign | ((exponent + 127) << 23) | mantissa);
    }

    static void corpus(String name, boolean strict, long seed) {
        Random random = new Random(seed);
        digest = 17;
        subnormals = 0;
        for (int i = 0; i < 20000; i++) {
            // Products whose exponent lands from -1000 down past the smallest subnormal.
            int target = -1000 - random.nextInt(80);
            int ea = -200 - random.nextInt(700);
            double a = normal(random, ea);
            double b = normal(random, target - ea);
            take(strict ? Strict.mul(a, b) : Plain.mul(a, b));
            // Quotients landing there too, and a subnormal operand now and then.
            double c = normal(random, target + 40);
            double d = normal(random, 40 - random.nextInt(3));
            take(strict ? Strict.div(c, d) : Plain.div(c, d));
            double s = subnormal(random);
            double t = normal(random, random.nextInt(60) - 30);
            take(strict ? Strict.mul(s, t) : Plain.mul(s, t));
            take(strict ? Strict.div(s, t) : Plain.div(s, t));
            // Ordinary magnitudes: the common path stays right.
            double u = normal(random, random.nextInt(200) - 100);
            double v = normal(random, random.nextInt(200) - 100);
            take(strict ? Strict.mul(u, v) : Plain.mul(u, v));
            take(strict ? Strict.div(u, v) : Plain.div(u, v));
        }
        System.out.println(name + " doubles: digest " + Long.toHexString(digest) + ", subnormal results " + subnormals);
        digest = 17;
        subnormals = 0;
        for (int i = 0; i < 20000; i++) {
            int target = -120 - random.nextInt(30);
            int ea = -20 - random.nextInt(80);
            float a = normalFloat(random, ea);
            float b = normalFloat(random, target - ea);
            take(strict ? Strict.fmul(a, b) : Plain.fmul(a, b));
            float c = normalFloat(random, target + 20);
            float d = normalFloat(random, 20 - random.nextInt(3));
            take(strict ? Strict.fdiv(c, d) : Plain.fdiv(c, d));
        }
        System.out.println(name + " floats: digest " + Long.toHexString(digest) + ", subnormal results " + subnormals);
    }

    public static void main(String[] args) {
        for (double[] pair : HARD) {
            double a = pair[0], b = pair[1];
            double sm = Strict.mul(a, b), sd = Strict.div(a, b);
            double pm = Plain.mul(a, b), pd = Plain.div(a, b);
            System.out.println(hex(a) + " " + hex(b) + ": * " + hex(sm) + " / " + hex(sd)
                + (hex(pm).equals(hex(sm)) && hex(pd).equals(hex(sd)) ? "" : " plain differs: * " + hex(pm) + " / " + hex(pd)));
        }
        float[][] floats = {
            {Float.MIN_VALUE, 0.5f}, {Float.MIN_VALUE, 1.5f}, {Float.MIN_NORMAL, 0.75f}, {Float.MIN_NORMAL, 3.0f},
            {0x1.fffffep-64f, 0x1.000002p-63f}, {0x1.5p-70f, 0x1.3p-60f}, {Float.MAX_VALUE, 2.0f}, {1.0f, 3.0f},
        };
        for (float[] pair : floats) {
            float a = pair[0], b = pair[1];
            System.out.println(Float.toHexString(a) + " " + Float.toHexString(b) + ": * "
                + Integer.toHexString(Float.floatToIntBits(Strict.fmul(a, b))) + " / "
                + Integer.toHexString(Float.floatToIntBits(Strict.fdiv(a, b))));
        }
        corpus("strict", true, 1234567);
        corpus("plain", false, 1234567);
        corpus("strict", true, 42);
    }
}
