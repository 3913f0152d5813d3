package java.math;

/**
 * A decimal number: an unscaled BigInteger and a scale, worth unscaled * 10^-scale.
 * Values are immutable.
 *
 * Every operation works out the exact result and then rounds it as its MathContext or
 * rounding mode asks; the scale of the result is the operation's preferred scale when
 * the result can carry it, as the class's documentation describes operation by operation.
 * A scale that leaves the int range fails with ArithmeticException ("Underflow" above it,
 * "Overflow" below it), except for zero, whose scale is kept at the nearest bound.
 */
public class BigDecimal extends Number implements Comparable<BigDecimal> {
    private static final long serialVersionUID = 6108874887143696463L;

    public static final int ROUND_UP = 0;
    public static final int ROUND_DOWN = 1;
    public static final int ROUND_CEILING = 2;
    public static final int ROUND_FLOOR = 3;
    public static final int ROUND_HALF_UP = 4;
    public static final int ROUND_HALF_DOWN = 5;
    public static final int ROUND_HALF_EVEN = 6;
    public static final int ROUND_UNNECESSARY = 7;

    public static final BigDecimal ZERO = new BigDecimal(BigInteger.ZERO, 0);
    public static final BigDecimal ONE = new BigDecimal(BigInteger.ONE, 0);
    public static final BigDecimal TEN = new BigDecimal(BigInteger.TEN, 0);

    private final BigInteger intVal;
    private final int scale;
    /** The number of digits of intVal, 0 until asked for. */
    private transient int precision;

    // ---- Construction.

    public BigDecimal(BigInteger unscaledVal, int scale) {
        this.intVal = unscaledVal;
        this.scale = scale;
        if (unscaledVal == null) {
            throw new NullPointerException();
        }
    }

    public BigDecimal(BigInteger val) {
        this(val, 0);
    }

    public BigDecimal(BigInteger unscaledVal, int scale, MathContext mc) {
        this(round(new BigDecimal(unscaledVal, scale), mc));
    }

    public BigDecimal(BigInteger val, MathContext mc) {
        this(val, 0, mc);
    }

    public BigDecimal(char[] in, int offset, int len) {
        this(Parse.parse(in, offset, len));
    }

    public BigDecimal(char[] in, int offset, int len, MathContext mc) {
        this(round(Parse.parse(in, offset, len), mc));
    }

    public BigDecimal(char[] in) {
        this(in, 0, in.length);
    }

    public BigDecimal(char[] in, MathContext mc) {
        this(in, 0, in.length, mc);
    }

    public BigDecimal(String val) {
        this(val.toCharArray(), 0, val.length());
    }

    public BigDecimal(String val, MathContext mc) {
        this(val.toCharArray(), 0, val.length(), mc);
    }

    /** The exact value of the double. */
    public BigDecimal(double val) {
        this(exactValue(val));
    }

    public BigDecimal(double val, MathContext mc) {
        this(round(exactValue(val), mc));
    }

    public BigDecimal(int val) {
        this(BigInteger.valueOf(val), 0);
    }

    public BigDecimal(int val, MathContext mc) {
        this(round(new BigDecimal(val), mc));
    }

    public BigDecimal(long val) {
        this(BigInteger.valueOf(val), 0);
    }

    public BigDecimal(long val, MathContext mc) {
        this(round(new BigDecimal(val), mc));
    }

    private BigDecimal(BigDecimal v) {
        this.intVal = v.intVal;
        this.scale = v.scale;
        this.precision = v.precision;
    }

    public static BigDecimal valueOf(long unscaledVal, int scale) {
        return new BigDecimal(BigInteger.valueOf(unscaledVal), scale);
    }

    public static BigDecimal valueOf(long val) {
        return new BigDecimal(BigInteger.valueOf(val), 0);
    }

    /** The value of Double.toString(val). */
    public static BigDecimal valueOf(double val) {
        return new BigDecimal(Double.toString(val));
    }

    private static BigDecimal exactValue(double val) {
        if (Double.isNaN(val) || Double.isInfinite(val)) {
            throw new NumberFormatException("Infinite or NaN");
        }
        long bits = Double.doubleToLongBits(val);
        int exponent = (int) (bits >> 52 & 0x7ff);
        long significand = bits & 0xfffffffffffffL;
        if (exponent == 0) {
            exponent = 1;
        } else {
            significand |= 1L << 52;
        }
        if (significand == 0) {
            return ZERO;
        }
        exponent -= 1075;
        int zeros = Long.numberOfTrailingZeros(significand);
        significand >>= zeros;
        exponent += zeros;
        BigInteger unscaled = BigInteger.valueOf(bits < 0 ? -significand : significand);
        if (exponent >= 0) {
            return new BigDecimal(unscaled.shiftLeft(exponent), 0);
        }
        // m / 2^k = m * 5^k / 10^k
        return new BigDecimal(unscaled.multiply(BigInteger.valueOf(5).pow(-exponent)), -exponent);
    }

    // ---- Scales.

    /** The scale, or the bound it passed: kept for zero, ArithmeticException otherwise. */
    private static int checkScale(BigInteger unscaled, long scale) {
        if (scale == (int) scale) {
            return (int) scale;
        }
        if (unscaled.signum() != 0) {
            throw new ArithmeticException(scale > 0 ? "Underflow" : "Overflow");
        }
        return scale > 0 ? Integer.MAX_VALUE : Integer.MIN_VALUE;
    }

    private static BigDecimal make(BigInteger unscaled, long scale) {
        return new BigDecimal(unscaled, checkScale(unscaled, scale));
    }

    private static int saturate(long scale) {
        return scale > Integer.MAX_VALUE ? Integer.MAX_VALUE : scale < Integer.MIN_VALUE ? Integer.MIN_VALUE : (int) scale;
    }

    private static BigDecimal zero(long scale) {
        return new BigDecimal(BigInteger.ZERO, saturate(scale));
    }

    private static BigInteger tenToThe(long n) {
        if (n > Integer.MAX_VALUE) {
            throw new OutOfMemoryError();
        }
        return Radix.powerOfTen((int) n);
    }

    /** v * 10^n for n >= 0. */
    private static BigInteger raise(BigInteger v, long n) {
        return n == 0 || v.signum() == 0 ? v : v.multiply(tenToThe(n));
    }

    // ---- Rounding.

    /** num / den rounded to an integer as the mode asks. */
    static BigInteger divideAndRound(BigInteger num, BigInteger den, RoundingMode mode) {
        BigInteger[] qr = num.divideAndRemainder(den);
        BigInteger q = qr[0];
        BigInteger r = qr[1];
        if (r.signum() == 0) {
            return q;
        }
        int sign = num.signum() * den.signum();
        boolean away;
        switch (mode) {
            case UP:
                away = true;
                break;
            case DOWN:
                away = false;
                break;
            case CEILING:
                away = sign > 0;
                break;
            case FLOOR:
                away = sign < 0;
                break;
            case UNNECESSARY:
                throw new ArithmeticException("Rounding necessary");
            default: {
                int half = r.abs().shiftLeft(1).compareTo(den.abs());
                if (mode == RoundingMode.HALF_UP) {
                    away = half >= 0;
                } else if (mode == RoundingMode.HALF_DOWN) {
                    away = half > 0;
                } else {
                    away = half > 0 || half == 0 && q.testBit(0);
                }
                break;
            }
        }
        return away ? q.add(BigInteger.valueOf(sign)) : q;
    }

    /** The value rounded to the context's precision (a carry into a new digit drops one more). */
    private static BigDecimal round(BigDecimal v, MathContext mc) {
        int digits = mc.getPrecision();
        if (digits == 0) {
            return v;
        }
        int p = v.precision();
        if (p <= digits) {
            return v;
        }
        long drop = (long) p - digits;
        BigInteger u = divideAndRound(v.intVal, tenToThe(drop), mc.getRoundingMode());
        long scale = v.scale - drop;
        if (u.abs().compareTo(tenToThe(digits)) >= 0) {
            u = u.divide(BigInteger.TEN);
            scale--;
        }
        return make(u, scale);
    }

    private static RoundingMode mode(int roundingMode) {
        if (roundingMode < ROUND_UP || roundingMode > ROUND_UNNECESSARY) {
            throw new IllegalArgumentException("Invalid rounding mode");
        }
        return RoundingMode.valueOf(roundingMode);
    }

    // ---- Arithmetic.

    public BigDecimal add(BigDecimal augend) {
        if (scale == augend.scale) {
            return new BigDecimal(intVal.add(augend.intVal), scale);
        }
        if (scale > augend.scale) {
            return new BigDecimal(intVal.add(raise(augend.intVal, (long) scale - augend.scale)), scale);
        }
        return new BigDecimal(raise(intVal, (long) augend.scale - scale).add(augend.intVal), augend.scale);
    }

    public BigDecimal add(BigDecimal augend, MathContext mc) {
        if (mc.getPrecision() == 0) {
            return add(augend);
        }
        int digits = mc.getPrecision();
        return round(standIn(this, augend, digits).add(standIn(augend, this, digits)), mc);
    }

    /**
     * The small operand, or, when the big one is so much larger that the small one only
     * decides how their sum rounds to the given digits, a stand-in of the same sign below
     * every digit that rounding looks at (it only sees that something is there).
     */
    private static BigDecimal standIn(BigDecimal small, BigDecimal big, int digits) {
        if (small.signum() == 0 || big.signum() == 0) {
            return small;
        }
        long bigLow = Math.min(-(long) big.scale, (long) big.precision() - big.scale - 1 - digits - 2);
        long smallHigh = (long) small.precision() - small.scale;
        if (smallHigh >= bigLow) {
            return small;
        }
        // One unit just below the lowest digit the sum can keep.
        return new BigDecimal(BigInteger.valueOf(small.signum()), checkScale(BigInteger.ONE, 1 - bigLow));
    }

    public BigDecimal subtract(BigDecimal subtrahend) {
        return add(subtrahend.negate());
    }

    public BigDecimal subtract(BigDecimal subtrahend, MathContext mc) {
        return add(subtrahend.negate(), mc);
    }

    public BigDecimal multiply(BigDecimal multiplicand) {
        BigInteger u = intVal.multiply(multiplicand.intVal);
        return make(u, (long) scale + multiplicand.scale);
    }

    public BigDecimal multiply(BigDecimal multiplicand, MathContext mc) {
        return round(multiply(multiplicand), mc);
    }

    private void checkDivisor(BigDecimal divisor) {
        if (divisor.signum() == 0) {
            throw new ArithmeticException(signum() == 0 ? "Division undefined" : "Division by zero");
        }
    }

    /** This value divided by the divisor, rounded at the given scale. */
    public BigDecimal divide(BigDecimal divisor, int scale, RoundingMode roundingMode) {
        // unscaled result = this.u * 10^(scale + divisor.scale - this.scale) / divisor.u
        long k = (long) scale + divisor.scale - this.scale;
        if (divisor.signum() == 0) {
            // The platform reports the division of its 64-bit form or of its BigInteger form.
            boolean small = fitsLong(intVal, Math.max(k, 0)) && fitsLong(divisor.intVal, Math.max(-k, 0));
            throw new ArithmeticException(small ? "/ by zero" : "BigInteger divide by zero");
        }
        BigInteger num = intVal;
        BigInteger den = divisor.intVal;
        if (k >= 0) {
            num = raise(num, k);
        } else {
            den = raise(den, -k);
        }
        return new BigDecimal(divideAndRound(num, den, roundingMode), scale);
    }

    public BigDecimal divide(BigDecimal divisor, int scale, int roundingMode) {
        return divide(divisor, scale, mode(roundingMode));
    }

    public BigDecimal divide(BigDecimal divisor, int roundingMode) {
        return divide(divisor, scale, mode(roundingMode));
    }

    public BigDecimal divide(BigDecimal divisor, RoundingMode roundingMode) {
        return divide(divisor, scale, roundingMode);
    }

    /**
     * The exact quotient with the scale nearest this.scale() - divisor.scale() that holds
     * it; ArithmeticException when its decimal expansion does not end.
     */
    public BigDecimal divide(BigDecimal divisor) {
        checkDivisor(divisor);
        long preferred = (long) scale - divisor.scale;
        if (signum() == 0) {
            return zero(preferred);
        }
        BigInteger a = intVal;
        BigInteger b = divisor.intVal;
        BigInteger g = a.gcd(b);
        a = a.divide(g);
        b = b.divide(g);
        if (b.signum() < 0) {
            a = a.negate();
            b = b.negate();
        }
        int twos = b.getLowestSetBit();
        b = b.shiftRight(twos);
        int fives = 0;
        BigInteger five = BigInteger.valueOf(5);
        while (true) {
            BigInteger[] qr = b.divideAndRemainder(five);
            if (qr[1].signum() != 0) {
                break;
            }
            b = qr[0];
            fives++;
        }
        if (!b.equals(BigInteger.ONE)) {
            throw new ArithmeticException("Non-terminating decimal expansion; no exact representable decimal result.");
        }
        // a / (2^twos 5^fives) = a 2^(k - twos) 5^(k - fives) / 10^k
        int k = Math.max(twos, fives);
        BigInteger u = a.shiftLeft(k - twos).multiply(five.pow(k - fives));
        return stripZeros(u, preferred + k, preferred);
    }

    /** The value u * 10^-scale with trailing zeros removed while its scale is above the floor. */
    private static BigDecimal stripZeros(BigInteger u, long scale, long floor) {
        if (u.signum() == 0) {
            return make(u, scale);
        }
        while (scale > floor) {
            BigInteger[] qr = u.divideAndRemainder(BigInteger.TEN);
            if (qr[1].signum() != 0) {
                break;
            }
            u = qr[0];
            scale--;
        }
        return make(u, scale);
    }

    /**
     * The quotient rounded to the context's precision: exactly that many digits when it is
     * inexact; otherwise with trailing zeros removed down to the preferred scale.
     */
    public BigDecimal divide(BigDecimal divisor, MathContext mc) {
        int digits = mc.getPrecision();
        if (digits == 0) {
            return divide(divisor);
        }
        checkDivisor(divisor);
        long preferred = (long) scale - divisor.scale;
        if (signum() == 0) {
            return zero(preferred);
        }
        BigInteger a = intVal.abs();
        BigInteger b = divisor.intVal.abs();
        // e = floor(log10(a / b))
        long e = (long) precision() - divisor.precision();
        if (compareShifted(a, b, e) < 0) {
            e--;
        }
        // The result has the given digits at scale s: u = a * 10^(digits - 1 - e) / b.
        long k = digits - 1 - e;
        long s = k + scale - divisor.scale;
        BigInteger num = intVal;
        BigInteger den = divisor.intVal;
        if (k >= 0) {
            num = raise(num, k);
        } else {
            den = raise(den, -k);
        }
        BigInteger[] qr = num.divideAndRemainder(den);
        if (qr[1].signum() == 0) {
            return stripZeros(qr[0], s, preferred);
        }
        BigInteger u = divideAndRound(num, den, mc.getRoundingMode());
        if (u.abs().compareTo(tenToThe(digits)) >= 0) {
            u = u.divide(BigInteger.TEN);
            s--;
        }
        return make(u, s);
    }

    /** Whether v * 10^n fits in a long, n >= 0. */
    private static boolean fitsLong(BigInteger v, long n) {
        return n <= 18 && raise(v, n).bitLength() <= 63;
    }

    /** a compared with b * 10^e (a, b > 0). */
    private static int compareShifted(BigInteger a, BigInteger b, long e) {
        return e >= 0 ? a.compareTo(raise(b, e)) : raise(a, -e).compareTo(b);
    }

    /** The integer part of this value divided by the divisor, a truncated quotient. */
    private BigInteger truncatedQuotient(BigDecimal divisor) {
        long k = (long) divisor.scale - scale;
        if (k >= 0) {
            return raise(intVal, k).divide(divisor.intVal);
        }
        return intVal.divide(raise(divisor.intVal, -k));
    }

    /** The number of trailing zero digits of a non-zero integer, counted up to the limit. */
    private static long trailingZeros(BigInteger v, long limit) {
        long n = 0;
        while (n < limit) {
            BigInteger[] qr = v.divideAndRemainder(BigInteger.TEN);
            if (qr[1].signum() != 0) {
                break;
            }
            v = qr[0];
            n++;
        }
        return n;
    }

    /** t * 10^-scale for an integer t, at a scale that is not positive or not below 0. */
    private static BigDecimal integerAtScale(BigInteger t, long scale) {
        if (scale >= 0) {
            return make(raise(t, scale), scale);
        }
        return make(t.divide(tenToThe(-scale)), scale);
    }

    /**
     * The truncated quotient, with the preferred scale this.scale() - divisor.scale() where
     * the integer can carry it: trailing zeros are dropped down to a negative preferred
     * scale and added up to a positive one.
     */
    public BigDecimal divideToIntegralValue(BigDecimal divisor) {
        checkDivisor(divisor);
        long preferred = saturate((long) scale - divisor.scale);
        BigInteger t = truncatedQuotient(divisor);
        if (t.signum() == 0) {
            return zero(preferred);
        }
        if (preferred >= 0) {
            return integerAtScale(t, preferred);
        }
        return integerAtScale(t, -trailingZeros(t, -preferred));
    }

    /**
     * The truncated quotient as divideToIntegralValue(divisor) gives it, within the
     * context's precision: ArithmeticException ("Division impossible") when the integer
     * needs more digits than that.
     */
    public BigDecimal divideToIntegralValue(BigDecimal divisor, MathContext mc) {
        int digits = mc.getPrecision();
        if (digits == 0 || compareMagnitude(divisor) < 0) {
            return divideToIntegralValue(divisor);
        }
        checkDivisor(divisor);
        long preferred = saturate((long) scale - divisor.scale);
        BigInteger t = truncatedQuotient(divisor);
        long d = new BigDecimal(t).precision();
        if (d > digits) {
            long excess = d - digits;
            long zeros = trailingZeros(t, d);
            if (zeros < excess) {
                throw new ArithmeticException("Division impossible");
            }
            return integerAtScale(t, Math.min(-excess, Math.max(preferred, -zeros)));
        }
        if (preferred > 0) {
            return integerAtScale(t, Math.min(preferred, digits - d));
        }
        return integerAtScale(t, -trailingZeros(t, -preferred));
    }

    private int compareMagnitude(BigDecimal other) {
        return abs().compareTo(other.abs());
    }

    public BigDecimal remainder(BigDecimal divisor) {
        return subtract(divideToIntegralValue(divisor).multiply(divisor));
    }

    public BigDecimal remainder(BigDecimal divisor, MathContext mc) {
        return subtract(divideToIntegralValue(divisor, mc).multiply(divisor));
    }

    public BigDecimal[] divideAndRemainder(BigDecimal divisor) {
        BigDecimal q = divideToIntegralValue(divisor);
        return new BigDecimal[] { q, subtract(q.multiply(divisor)) };
    }

    public BigDecimal[] divideAndRemainder(BigDecimal divisor, MathContext mc) {
        BigDecimal q = divideToIntegralValue(divisor, mc);
        return new BigDecimal[] { q, subtract(q.multiply(divisor)) };
    }

    /** this^n for n from 0 through 999999999, exactly, at scale n * this.scale(). */
    public BigDecimal pow(int n) {
        if (n < 0 || n > 999999999) {
            throw new ArithmeticException("Invalid operation");
        }
        int newScale = checkScale(intVal, (long) scale * n);
        return new BigDecimal(intVal.pow(n), newScale);
    }

    /**
     * this^n by repeated squaring into one accumulator at mc's precision plus the digits of
     * |n| plus one; a negative n divides one by the result; the final value is rounded to
     * mc.
     */
    public BigDecimal pow(int n, MathContext mc) {
        if (n < -999999999 || n > 999999999) {
            throw new ArithmeticException("Invalid operation");
        }
        if (n == 0) {
            return ONE;
        }
        int digits = mc.getPrecision();
        if (digits == 0) {
            return pow(n);
        }
        int mag = Math.abs(n);
        int elength = Integer.toString(mag).length();
        if (elength > digits) {
            throw new ArithmeticException("Invalid operation");
        }
        MathContext work = new MathContext(digits + elength + 1, mc.getRoundingMode());
        BigDecimal acc = ONE;
        boolean seen = false;
        for (int bit = 30; bit >= 0; bit--) {
            if (seen) {
                acc = acc.multiply(acc, work);
            }
            if ((mag >>> bit & 1) != 0) {
                seen = true;
                acc = acc.multiply(this, work);
            }
        }
        if (n < 0) {
            acc = ONE.divide(acc, work);
        }
        return round(acc, mc);
    }

    public BigDecimal abs() {
        return signum() < 0 ? negate() : this;
    }

    public BigDecimal abs(MathContext mc) {
        return round(abs(), mc);
    }

    public BigDecimal negate() {
        return new BigDecimal(intVal.negate(), scale);
    }

    public BigDecimal negate(MathContext mc) {
        return round(negate(), mc);
    }

    public BigDecimal plus() {
        return this;
    }

    public BigDecimal plus(MathContext mc) {
        return round(this, mc);
    }

    public BigDecimal round(MathContext mc) {
        return round(this, mc);
    }

    public int signum() {
        return intVal.signum();
    }

    public int scale() {
        return scale;
    }

    /** The number of digits of the unscaled value (1 for zero). */
    public int precision() {
        int p = precision;
        if (p == 0) {
            p = intVal.digitCount();
            precision = p;
        }
        return p;
    }

    public BigInteger unscaledValue() {
        return intVal;
    }

    public BigDecimal ulp() {
        return new BigDecimal(BigInteger.ONE, scale);
    }

    // ---- Scale changes.

    public BigDecimal setScale(int newScale, RoundingMode roundingMode) {
        if (newScale == scale) {
            return this;
        }
        if (newScale > scale) {
            return new BigDecimal(raise(intVal, (long) newScale - scale), newScale);
        }
        return new BigDecimal(divideAndRound(intVal, tenToThe((long) scale - newScale), roundingMode), newScale);
    }

    public BigDecimal setScale(int newScale, int roundingMode) {
        return setScale(newScale, mode(roundingMode));
    }

    public BigDecimal setScale(int newScale) {
        return setScale(newScale, RoundingMode.UNNECESSARY);
    }

    /** this * 10^-n with scale max(scale() + n, 0). */
    public BigDecimal movePointLeft(int n) {
        if (n == 0) {
            return this;
        }
        BigDecimal v = make(intVal, (long) scale + n);
        return v.scale < 0 ? v.setScale(0, RoundingMode.UNNECESSARY) : v;
    }

    /** this * 10^n with scale max(scale() - n, 0). */
    public BigDecimal movePointRight(int n) {
        if (n == 0) {
            return this;
        }
        BigDecimal v = make(intVal, (long) scale - n);
        return v.scale < 0 ? v.setScale(0, RoundingMode.UNNECESSARY) : v;
    }

    public BigDecimal scaleByPowerOfTen(int n) {
        return make(intVal, (long) scale - n);
    }

    /** The same value without trailing zeros in its unscaled value; zero becomes ZERO. */
    public BigDecimal stripTrailingZeros() {
        if (signum() == 0) {
            return ZERO;
        }
        return stripZeros(intVal, scale, Long.MIN_VALUE);
    }

    // ---- Comparison.

    public int compareTo(BigDecimal val) {
        int s = signum();
        if (s != val.signum()) {
            return s < val.signum() ? -1 : 1;
        }
        if (s == 0) {
            return 0;
        }
        // The adjusted exponents decide unless they are equal.
        long e1 = (long) precision() - scale;
        long e2 = (long) val.precision() - val.scale;
        if (e1 != e2) {
            return (e1 < e2 ? -1 : 1) * s;
        }
        if (scale == val.scale) {
            return intVal.compareTo(val.intVal);
        }
        if (scale > val.scale) {
            return intVal.compareTo(raise(val.intVal, (long) scale - val.scale));
        }
        return raise(intVal, (long) val.scale - scale).compareTo(val.intVal);
    }

    /** Equal in value and in scale. */
    public boolean equals(Object x) {
        if (!(x instanceof BigDecimal)) {
            return false;
        }
        BigDecimal v = (BigDecimal) x;
        return v.scale == scale && v.intVal.equals(intVal);
    }

    public BigDecimal min(BigDecimal val) {
        return compareTo(val) <= 0 ? this : val;
    }

    public BigDecimal max(BigDecimal val) {
        return compareTo(val) >= 0 ? this : val;
    }

    public int hashCode() {
        return 31 * intVal.hashCode() + scale;
    }

    // ---- Text.

    public String toString() {
        return Text.layout(this, false);
    }

    public String toEngineeringString() {
        return Text.layout(this, true);
    }

    public String toPlainString() {
        return Text.plain(this);
    }

    // ---- Conversions.

    public BigInteger toBigInteger() {
        return setScale(0, RoundingMode.DOWN).intVal;
    }

    public BigInteger toBigIntegerExact() {
        return setScale(0, RoundingMode.UNNECESSARY).intVal;
    }

    /** Whether the value lies strictly between -1 and 1 (zero excluded by the callers). */
    private boolean fractionOnly() {
        return (long) precision() - scale <= 0;
    }

    public long longValue() {
        if (signum() == 0 || fractionOnly() || scale <= -64) {
            // 10^64 is a multiple of 2^64: the low 64 bits of such integers are zero.
            return 0;
        }
        return toBigInteger().longValue();
    }

    public int intValue() {
        return (int) longValue();
    }

    public long longValueExact() {
        if (signum() == 0) {
            return 0;
        }
        if (fractionOnly()) {
            throw new ArithmeticException("Rounding necessary");
        }
        if ((long) precision() - scale > 19) {
            throw new ArithmeticException("Overflow");
        }
        BigInteger t = setScale(0, RoundingMode.UNNECESSARY).intVal;
        if (t.bitLength() > 63) {
            throw new ArithmeticException("Overflow");
        }
        return t.longValue();
    }

    public int intValueExact() {
        long v = longValueExact();
        if ((int) v != v) {
            throw new ArithmeticException("Overflow");
        }
        return (int) v;
    }

    public short shortValueExact() {
        long v = longValueExact();
        if ((short) v != v) {
            throw new ArithmeticException("Overflow");
        }
        return (short) v;
    }

    public byte byteValueExact() {
        long v = longValueExact();
        if ((byte) v != v) {
            throw new ArithmeticException("Overflow");
        }
        return (byte) v;
    }

    public double doubleValue() {
        return Double.longBitsToDouble(Binary.nearest(this, 53, 1023));
    }

    public float floatValue() {
        return (float) Double.longBitsToDouble(Binary.nearest(this, 24, 127));
    }

    BigInteger unscaled() {
        return intVal;
    }
}
