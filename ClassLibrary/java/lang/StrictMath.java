package java.lang;

/** The same functions as Math, bit for bit: both are bound to the VM's math library. */
public final class StrictMath {
    public static final double E = 2.718281828459045;
    public static final double PI = 3.141592653589793;
    // The nearest doubles to pi / 180 and 180 / pi: the conversions round once.
    private static final double DEGREES_TO_RADIANS = 0.017453292519943295;
    private static final double RADIANS_TO_DEGREES = 57.29577951308232;

    private StrictMath() {
    }

    public static native double sin(double a);

    public static native double cos(double a);

    public static native double tan(double a);

    public static native double asin(double a);

    public static native double acos(double a);

    public static native double atan(double a);

    public static native double atan2(double y, double x);

    public static native double sinh(double a);

    public static native double cosh(double a);

    public static native double tanh(double a);

    public static native double exp(double a);

    public static native double expm1(double a);

    public static native double log(double a);

    public static native double log10(double a);

    public static native double log1p(double a);

    public static native double sqrt(double a);

    public static double cbrt(double a) {
        return native_cbrt(a);
    }

    private static native double native_cbrt(double a);

    public static native double ceil(double a);

    public static native double floor(double a);

    public static native double hypot(double x, double y);

    public static native double pow(double a, double b);

    public static native double IEEEremainder(double x, double y);

    private static native double nextafter(double start, double direction);

    private static native float nextafterf(float start, float direction);

    public static double nextAfter(double start, double direction) {
        return nextafter(start, direction);
    }

    public static float nextAfter(float start, double direction) {
        // The direction is compared at double precision: a cast to float could make it
        // equal to start.
        if (direction > start) {
            return nextafterf(start, Float.POSITIVE_INFINITY);
        }
        if (direction < start) {
            return nextafterf(start, Float.NEGATIVE_INFINITY);
        }
        return start == direction ? (float) direction : start + (float) direction;
    }

    public static double nextUp(double d) {
        return nextafter(d, Double.POSITIVE_INFINITY);
    }

    public static float nextUp(float f) {
        return nextafterf(f, Float.POSITIVE_INFINITY);
    }

    public static double rint(double a) {
        double below = floor(a);
        double diff = a - below;
        if (diff < 0.5) {
            return below == 0.0 ? 0.0 * a : below;
        }
        if (diff > 0.5 || (long) below % 2 != 0) {
            double above = below + 1.0;
            return above == 0.0 ? -0.0 : above;
        }
        return below == 0.0 ? 0.0 * a : below;
    }

    public static long round(double a) {
        return (long) floor(a + 0.5);
    }

    public static int round(float a) {
        return (int) floor(a + 0.5f);
    }


    public static int abs(int a) {
        return a < 0 ? -a : a;
    }

    public static long abs(long a) {
        return a < 0 ? -a : a;
    }

    public static float abs(float a) {
        return a <= 0.0f ? 0.0f - a : a;
    }

    public static double abs(double a) {
        return a <= 0.0 ? 0.0 - a : a;
    }

    public static int min(int a, int b) {
        return a <= b ? a : b;
    }

    public static int max(int a, int b) {
        return a >= b ? a : b;
    }

    public static long min(long a, long b) {
        return a <= b ? a : b;
    }

    public static long max(long a, long b) {
        return a >= b ? a : b;
    }

    public static double min(double a, double b) {
        if (a != a) {
            return a;
        }
        if (a == 0.0 && b == 0.0) {
            // -0.0 is the smaller zero.
            return Double.doubleToRawLongBits(a) < 0 ? a : b;
        }
        return a <= b ? a : b;
    }

    public static double max(double a, double b) {
        if (a != a) {
            return a;
        }
        if (a == 0.0 && b == 0.0) {
            return Double.doubleToRawLongBits(a) < 0 ? b : a;
        }
        return a >= b ? a : b;
    }

    public static float min(float a, float b) {
        return (float) min((double) a, (double) b);
    }

    public static float max(float a, float b) {
        return (float) max((double) a, (double) b);
    }

    public static double signum(double d) {
        return d > 0.0 ? 1.0 : d < 0.0 ? -1.0 : d;
    }

    public static float signum(float f) {
        return f > 0.0f ? 1.0f : f < 0.0f ? -1.0f : f;
    }

    public static int getExponent(double d) {
        return (int) ((Double.doubleToRawLongBits(d) >>> 52) & 0x7ff) - 1023;
    }

    public static int getExponent(float f) {
        return ((Float.floatToRawIntBits(f) >>> 23) & 0xff) - 127;
    }

    /** The distance from d to the next double of larger magnitude. */
    public static double ulp(double d) {
        int e = getExponent(d);
        if (e == Double.MAX_EXPONENT + 1) {
            return abs(d);
        }
        if (e == Double.MIN_EXPONENT - 1) {
            return Double.MIN_VALUE;
        }
        e -= 52;
        if (e >= Double.MIN_EXPONENT) {
            return Double.longBitsToDouble((long) (e + 1023) << 52);
        }
        return Double.longBitsToDouble(1L << (e + 1074));
    }

    public static float ulp(float f) {
        int e = getExponent(f);
        if (e == Float.MAX_EXPONENT + 1) {
            return abs(f);
        }
        if (e == Float.MIN_EXPONENT - 1) {
            return Float.MIN_VALUE;
        }
        e -= 23;
        if (e >= Float.MIN_EXPONENT) {
            return Float.intBitsToFloat((e + 127) << 23);
        }
        return Float.intBitsToFloat(1 << (e + 149));
    }

    /**
     * d times two to the scaleFactor, rounded once. The factor is applied in steps that are
     * powers of two in the normal range; the remainder step goes first, so that only the
     * last step can leave the normal range and round, and every step before it is exact.
     */
    public static double scalb(double d, int scaleFactor) {
        // Beyond this any finite non-zero d overflows or underflows to zero.
        int limit = 2 * 1023 + 53 + 1;
        int s = scaleFactor > limit ? limit : scaleFactor < -limit ? -limit : scaleFactor;
        int chunks = s / 512;
        d *= Double.longBitsToDouble((long) (s % 512 + 1023) << 52);
        double step = chunks > 0 ? 0x1.0p512 : 0x1.0p-512;
        for (int i = chunks > 0 ? chunks : -chunks; i > 0; i--) {
            d *= step;
        }
        return d;
    }

    /** f times two to the scaleFactor, rounded once: exact in double for these factors. */
    public static float scalb(float f, int scaleFactor) {
        int limit = 2 * 127 + 24 + 1;
        int s = scaleFactor > limit ? limit : scaleFactor < -limit ? -limit : scaleFactor;
        return (float) (f * Double.longBitsToDouble((long) (s + 1023) << 52));
    }

    public static double toRadians(double degrees) {
        return degrees * DEGREES_TO_RADIANS;
    }

    public static double toDegrees(double radians) {
        return radians * RADIANS_TO_DEGREES;
    }

    /** The magnitude of the first with the sign of the second; a NaN sign counts as positive. */
    public static double copySign(double magnitude, double sign) {
        return Math.copySign(magnitude, sign != sign ? 1.0 : sign);
    }

    public static float copySign(float magnitude, float sign) {
        return Math.copySign(magnitude, sign != sign ? 1.0f : sign);
    }

    /** A number in [0, 1) from one generator of its own that the first call makes. */
    public static double random() {
        return RandomHolder.GENERATOR.nextDouble();
    }

    private static final class RandomHolder {
        static final java.util.Random GENERATOR = new java.util.Random();
    }
}
