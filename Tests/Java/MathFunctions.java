// Math and StrictMath over edge values and a table of inputs. StrictMath must give the
// host's bits exactly; Math must stay within its documented error bound of StrictMath's
// result (one ulp for most functions, two for the hyperbolic ones and hypot), which the
// program checks itself and prints only as a verdict. The exact helpers (ulp, scalb,
// getExponent, copySign, nextAfter, nextUp, signum, rint, abs, min, max) print their bits.
public class MathFunctions {
    static final double[] VALUES = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, 3.0, 10.0, 0.1, 1e-300, -1e-300, 1e300,
        -1e300, Double.MIN_VALUE, -Double.MIN_VALUE, Double.MIN_NORMAL, Double.MAX_VALUE, -Double.MAX_VALUE,
        Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.NaN, Math.PI, Math.E, Math.PI / 2, Math.PI / 4,
        -Math.PI / 3, 100.5, 1e-5, 0.7, 20.0, -20.0, 710.0, -745.0, 1e15, 123456.789, 0.999999999, 1.000000001,
        4.9e-320, 1e22, 2.5, -2.5, 3.5, 0.49999999999999994, 4503599627370497.0};

    static String bits(double d) {
        return Long.toHexString(Double.doubleToLongBits(d));
    }

    static String bits(float f) {
        return Integer.toHexString(Float.floatToIntBits(f));
    }

    interface F {
        double strict(double x);

        double fast(double x);
    }

    static final String[] NAMES = {"sin", "cos", "tan", "asin", "acos", "atan", "exp", "log", "log10", "sqrt", "cbrt",
        "sinh", "cosh", "tanh", "expm1", "log1p", "ceil", "floor", "rint"};
    static final double[] BOUNDS = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 2.5, 2.5, 2.5, 1, 1, 0, 0, 0};

    static double strict(int f, double x) {
        switch (f) {
        case 0: return StrictMath.sin(x);
        case 1: return StrictMath.cos(x);
        case 2: return StrictMath.tan(x);
        case 3: return StrictMath.asin(x);
        case 4: return StrictMath.acos(x);
        case 5: return StrictMath.atan(x);
        case 6: return StrictMath.exp(x);
        case 7: return StrictMath.log(x);
        case 8: return StrictMath.log10(x);
        case 9: return StrictMath.sqrt(x);
        case 10: return StrictMath.cbrt(x);
        case 11: return StrictMath.sinh(x);
        case 12: return StrictMath.cosh(x);
        case 13: return StrictMath.tanh(x);
        case 14: return StrictMath.expm1(x);
        case 15: return StrictMath.log1p(x);
        case 16: return StrictMath.ceil(x);
        case 17: return StrictMath.floor(x);
        default: return StrictMath.rint(x);
        }
    }

    static double fast(int f, double x) {
        switch (f) {
        case 0: return Math.sin(x);
        case 1: return Math.cos(x);
        case 2: return Math.tan(x);
        case 3: return Math.asin(x);
        case 4: return Math.acos(x);
        case 5: return Math.atan(x);
        case 6: return Math.exp(x);
        case 7: return Math.log(x);
        case 8: return Math.log10(x);
        case 9: return Math.sqrt(x);
        case 10: return Math.cbrt(x);
        case 11: return Math.sinh(x);
        case 12: return Math.cosh(x);
        case 13: return Math.tanh(x);
        case 14: return Math.expm1(x);
        case 15: return Math.log1p(x);
        case 16: return Math.ceil(x);
        case 17: return Math.floor(x);
        default: return Math.rint(x);
        }
    }

    /** Whether a is within bound ulps of the reference b (NaN and infinities must match). */
    static boolean close(double a, double b, double bound) {
        if (Double.isNaN(b) || Double.isInfinite(b) || bound == 0) {
            return Double.doubleToLongBits(a) == Double.doubleToLongBits(b) || a == b && bound > 0;
        }
        return Math.abs(a - b) <= bound * Math.ulp(b);
    }

    public static void main(String[] args) {
        int mathOutside = 0;
        for (int f = 0; f < NAMES.length; f++) {
            StringBuilder line = new StringBuilder(NAMES[f]).append(':');
            for (double x : VALUES) {
                double s = strict(f, x);
                line.append(' ').append(bits(s));
                if (!close(fast(f, x), s, BOUNDS[f])) {
                    System.out.println("Math." + NAMES[f] + "(" + x + ") = " + fast(f, x) + " strays from " + s);
                    mathOutside++;
                }
            }
            System.out.println(line);
        }
        double[] pairs = {1, 2, -3, 0.5, 2, 10, 1e300, 1e300, 0, -0.0, -1, 0.5, 7, -2, 5.5, 2.25, -8, 1.0 / 3,
            Double.NaN, 0, 1, Double.NaN, Double.POSITIVE_INFINITY, 0.5, -2, Double.NEGATIVE_INFINITY, 3, 1e-310, 0.1,
            0.3, 1e308, 1e-308, Math.PI, Math.E};
        for (int i = 0; i + 1 < pairs.length; i += 2) {
            double a = pairs[i];
            double b = pairs[i + 1];
            System.out.println(a + "," + b + ": atan2 " + bits(StrictMath.atan2(a, b)) + " pow " + bits(StrictMath.pow(a, b))
                    + " hypot " + bits(StrictMath.hypot(a, b)) + " rem " + bits(StrictMath.IEEEremainder(a, b))
                    + " copySign " + bits(StrictMath.copySign(a, b)) + "/" + bits(Math.copySign(a, b)) + " nextAfter "
                    + bits(Math.nextAfter(a, b)) + "/" + bits(StrictMath.nextAfter((float) a, b)) + " max "
                    + Math.max(a, b) + " min " + Math.min(a, b) + " " + Math.max((float) a, (float) b) + " "
                    + Math.min((float) a, (float) b));
            if (!close(Math.atan2(a, b), StrictMath.atan2(a, b), 2) || !close(Math.pow(a, b), StrictMath.pow(a, b), 1)
                    || !close(Math.hypot(a, b), StrictMath.hypot(a, b), 1)) {
                System.out.println("Math strays at " + a + "," + b);
                mathOutside++;
            }
        }
        for (double x : VALUES) {
            float f = (float) x;
            System.out.println(x + ": ulp " + bits(Math.ulp(x)) + " " + bits(StrictMath.ulp(f)) + " exp "
                    + Math.getExponent(x) + " " + StrictMath.getExponent(f) + " signum " + Math.signum(x) + " "
                    + Math.signum(f) + " nextUp " + bits(Math.nextUp(x)) + " " + bits(Math.nextUp(f)) + " abs "
                    + Math.abs(x) + " " + Math.abs(f) + " deg " + bits(Math.toDegrees(x)) + " rad "
                    + bits(StrictMath.toRadians(x)) + " scalb " + bits(Math.scalb(x, 3)) + " " + bits(Math.scalb(x, -1060))
                    + " " + bits(StrictMath.scalb(f, -140)) + " " + bits(Math.scalb(f, 200)));
        }
        int[] scales = {0, 1, -1, 1023, -1022, -1074, -1075, 2000, -2000, 2098, -2099, 5000, -5000, Integer.MAX_VALUE,
            Integer.MIN_VALUE};
        double[] bases = {1.5, Double.MIN_VALUE, Double.MAX_VALUE, 3.0e-308, -7.25, 1.0000000000000002};
        for (double base : bases) {
            StringBuilder b = new StringBuilder("scalb " + base + ":");
            for (int s : scales) {
                b.append(' ').append(bits(Math.scalb(base, s))).append('/').append(bits(Math.scalb((float) base, s)));
            }
            System.out.println(b);
        }
        long[] rounds = {0, 1, -1};
        double[] roundInputs = {0.5, -0.5, 1.5, -1.5, 2.5, 1e20, -1e20, Double.NaN, Double.MAX_VALUE, -0.2, 0.49};
        StringBuilder r = new StringBuilder("round:");
        for (double x : roundInputs) {
            r.append(' ').append(Math.round(x)).append('/').append(Math.round((float) x));
        }
        System.out.println(r + " " + rounds.length);
        double random = Math.random();
        double strictRandom = StrictMath.random();
        System.out.println("random in [0, 1): " + (random >= 0 && random < 1) + " " + (strictRandom >= 0 && strictRandom < 1));
        System.out.println("Math outside its bounds: " + mathOutside);
    }
}
