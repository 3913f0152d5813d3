package java.math;

import java.util.Random;

/**
 * An integer of any size: a signum (-1, 0 or 1) and a magnitude, the absolute value as
 * 32-bit words in big-endian order (index 0 the most significant) without leading zero
 * words; zero has an empty magnitude. Values are immutable. The loops over whole
 * magnitudes run natively: comparison, addition, subtraction, shifts, bit lengths and
 * Montgomery products here, multiplication and squaring in Multiplication.
 *
 * A value whose magnitude would need more than Integer.MAX_VALUE bits is refused with
 * ArithmeticException("BigInteger would overflow supported range").
 */
public class BigInteger extends Number implements Comparable<BigInteger> {
    private static final long serialVersionUID = -8287574255936472291L;

    public static final BigInteger ZERO = new BigInteger(new int[0], 0);
    public static final BigInteger ONE = valueOf(1);
    public static final BigInteger TEN = valueOf(10);

    private static final long MASK = 0xffffffffL;
    private static final BigInteger TWO = valueOf(2);

    final int signum;
    final int[] magnitude;

    /** A value from a normalized magnitude (no leading zero words) that it takes over. */
    private BigInteger(int[] magnitude, int signum) {
        this.magnitude = magnitude;
        this.signum = magnitude.length == 0 ? 0 : signum;
    }

    // ---- Natives over magnitudes; the receiver is not used.

    private native int compareTo(int xStart, int[] x, int yStart, int[] y);

    private native int[] add(int[] x, int[] y);

    private native int[] subtract(int xStart, int[] x, int yStart, int[] y);

    private native void multiplyMonty(int[] a, int[] x, int[] y, int[] m, long mQuote);

    private native int[] shiftLeft(int[] mag, int n);

    private native int[] shiftRight(int start, int[] mag, int n, int sign);

    private native int[] shiftRightOne(int start, int[] mag);

    private static native int bitLength(int sign, int start, int[] mag);

    private native int computeBitLength(int sign, int[] mag);

    /** A new magnitude array; what the virtual machine calls to make one for this class. */
    private int[] allocateBuffer(int length) {
        return new int[length];
    }

    // ---- Construction.

    /** The value of a magnitude that may hold leading zero words (taken over when it has none). */
    static BigInteger of(int signum, int[] mag) {
        return new BigInteger(strip(mag), signum);
    }

    private static int[] strip(int[] mag) {
        int start = 0;
        while (start < mag.length && mag[start] == 0) {
            start++;
        }
        if (start == 0) {
            return mag;
        }
        int[] m = new int[mag.length - start];
        System.arraycopy(mag, start, m, 0, m.length);
        return m;
    }

    /** A two's-complement value in big-endian bytes. */
    public BigInteger(byte[] val) {
        if (val.length == 0) {
            throw new NumberFormatException("Zero length BigInteger");
        }
        if (val[0] < 0) {
            this.magnitude = negativeBytesMagnitude(val);
            this.signum = -1;
        } else {
            this.magnitude = bytesMagnitude(val);
            this.signum = this.magnitude.length == 0 ? 0 : 1;
        }
        checkRange(magnitude);
    }

    public BigInteger(int signum, byte[] magnitude) {
        int[] m = bytesMagnitude(magnitude);
        if (signum < -1 || signum > 1) {
            throw new NumberFormatException("Invalid signum value");
        }
        if (m.length == 0) {
            signum = 0;
        } else if (signum == 0) {
            throw new NumberFormatException("signum-magnitude mismatch");
        }
        checkRange(m);
        this.magnitude = m;
        this.signum = signum;
    }

    public BigInteger(String val) {
        this(val, 10);
    }

    public BigInteger(String val, int radix) {
        BigInteger v = Radix.parse(val, radix);
        this.magnitude = v.magnitude;
        this.signum = v.signum;
    }

    /** Uniformly distributed over 0 to 2^numBits - 1. */
    public BigInteger(int numBits, Random rnd) {
        this.magnitude = randomMagnitude(numBits, rnd);
        this.signum = magnitude.length == 0 ? 0 : 1;
    }

    /** A probable prime of exactly bitLength bits. */
    public BigInteger(int bitLength, int certainty, Random rnd) {
        BigInteger p = Primes.random(bitLength, certainty, rnd);
        this.magnitude = p.magnitude;
        this.signum = 1;
    }

    public static BigInteger probablePrime(int bitLength, Random rnd) {
        return Primes.random(bitLength, 100, rnd);
    }

    public static BigInteger valueOf(long val) {
        if (val == 0) {
            return ZERO;
        }
        // The magnitude of Long.MIN_VALUE is 2^63, which the unsigned shift below gives.
        long a = val < 0 ? -val : val;
        int high = (int) (a >>> 32);
        int[] m = high == 0 ? new int[] { (int) a } : new int[] { high, (int) a };
        return new BigInteger(m, val < 0 ? -1 : 1);
    }

    private static int[] bytesMagnitude(byte[] b) {
        int start = 0;
        while (start < b.length && b[start] == 0) {
            start++;
        }
        int count = b.length - start;
        int[] m = new int[(count + 3) / 4];
        for (int i = 0; i < count; i++) {
            int k = b.length - 1 - i;
            m[m.length - 1 - i / 4] |= (b[k] & 0xff) << (8 * (i % 4));
        }
        return m;
    }

    /** The magnitude of a negative two's-complement byte array: its negation. */
    private static int[] negativeBytesMagnitude(byte[] b) {
        byte[] n = new byte[b.length + 1];
        int carry = 1;
        for (int i = b.length - 1; i >= 0; i--) {
            int v = (~b[i] & 0xff) + carry;
            n[i + 1] = (byte) v;
            carry = v >> 8;
        }
        n[0] = (byte) carry;
        return bytesMagnitude(n);
    }

    private static int[] randomMagnitude(int numBits, Random rnd) {
        if (numBits < 0) {
            throw new IllegalArgumentException("numBits must be non-negative");
        }
        if (numBits == 0) {
            return new int[0];
        }
        byte[] b = new byte[(numBits + 7) / 8];
        rnd.nextBytes(b);
        int excess = 8 * b.length - numBits;
        b[0] &= (1 << (8 - excess)) - 1;
        return bytesMagnitude(b);
    }

    static void checkRange(int[] mag) {
        if (mag.length > 0x4000000 || mag.length == 0x4000000 && mag[0] < 0) {
            throw overflow();
        }
    }

    static ArithmeticException overflow() {
        return new ArithmeticException("BigInteger would overflow supported range");
    }

    // ---- Magnitude arithmetic.

    static int compareMag(int[] a, int[] b) {
        return ZERO.compareTo(0, a, 0, b);
    }

    static int[] addMag(int[] a, int[] b) {
        if (a.length < b.length) {
            int[] t = a;
            a = b;
            b = t;
        }
        int[] r = new int[a.length + 1];
        System.arraycopy(a, 0, r, 1, a.length);
        return strip(ZERO.add(r, b));
    }

    /** a - b for a >= b. */
    static int[] subMag(int[] a, int[] b) {
        int[] r = (int[]) a.clone();
        return strip(ZERO.subtract(0, r, 0, b));
    }

    static int[] mulMag(int[] a, int[] b) {
        if (a.length == 0 || b.length == 0) {
            return new int[0];
        }
        if ((long) a.length + b.length > 0x4000001) {
            throw overflow();
        }
        if (b.length == 1) {
            return mulWord(a, b[0]);
        }
        if (a.length == 1) {
            return mulWord(b, a[0]);
        }
        int[] x = reversed(a);
        int[] t = new int[a.length + b.length];
        if (a == b) {
            Multiplication.square(x, x.length, t);
        } else {
            Multiplication.nativeMultPAP(x, reversed(b), t, a.length, b.length);
        }
        return strip(reverse(t));
    }

    private static int[] mulWord(int[] a, int w) {
        long y = w & MASK;
        int[] r = new int[a.length + 1];
        long carry = 0;
        for (int i = a.length - 1; i >= 0; i--) {
            long p = (a[i] & MASK) * y + carry;
            r[i + 1] = (int) p;
            carry = p >>> 32;
        }
        r[0] = (int) carry;
        return strip(r);
    }

    private static int[] reversed(int[] a) {
        int[] r = new int[a.length];
        for (int i = 0; i < a.length; i++) {
            r[i] = a[a.length - 1 - i];
        }
        return r;
    }

    private static int[] reverse(int[] a) {
        for (int i = 0, j = a.length - 1; i < j; i++, j--) {
            int t = a[i];
            a[i] = a[j];
            a[j] = t;
        }
        return a;
    }

    /** mag shifted left by n >= 0 bits. */
    static int[] shiftLeftMag(int[] mag, int n) {
        if (mag.length == 0 || n == 0) {
            return mag;
        }
        if ((long) bitLength(1, 0, mag) + n > Integer.MAX_VALUE) {
            throw overflow();
        }
        return ZERO.shiftLeft(mag, n);
    }

    /** The truncated magnitude of mag shifted right by n >= 0 bits. */
    static int[] shiftRightMag(int[] mag, int n) {
        if (n == 0) {
            return mag;
        }
        if (n >= 32 * (long) mag.length) {
            return new int[0];
        }
        return strip(ZERO.shiftRight(0, (int[]) mag.clone(), n, 1));
    }

    /**
     * Quotient and remainder of magnitudes, {q, r}; the divisor is not zero. Long division
     * on 32-bit digits with the divisor normalized so that its top bit is set, each
     * quotient digit estimated from the top two words and corrected at most twice.
     */
    static int[][] divMag(int[] u, int[] v) {
        int c = compareMag(u, v);
        if (c < 0) {
            return new int[][] { new int[0], u };
        }
        if (c == 0) {
            return new int[][] { new int[] { 1 }, new int[0] };
        }
        if (v.length == 1) {
            int[] q = new int[u.length];
            long r = divWord(u, v[0] & MASK, q);
            return new int[][] { strip(q), r == 0 ? new int[0] : valueOf(r).magnitude };
        }
        int s = Integer.numberOfLeadingZeros(v[0]);
        int n = v.length;
        int m = u.length - n;
        int[] vn = s == 0 ? v : ZERO.shiftLeft(v, s);
        int[] un = new int[u.length + 1];
        int[] us = s == 0 ? u : ZERO.shiftLeft(u, s);
        System.arraycopy(us, 0, un, un.length - us.length, us.length);
        int[] q = new int[m + 1];
        long v0 = vn[0] & MASK;
        long v1 = vn[1] & MASK;
        for (int j = 0; j <= m; j++) {
            long num = (un[j] & MASK) << 32 | (un[j + 1] & MASK);
            long qhat = divideUnsigned(num, v0);
            long rhat = num - qhat * v0;
            while (qhat > MASK || compareUnsigned(qhat * v1, (rhat << 32) | (un[j + 2] & MASK)) > 0) {
                qhat--;
                rhat += v0;
                if (rhat > MASK) {
                    break;
                }
            }
            // un[j..j+n] -= qhat * vn
            long borrow = 0;
            long carry = 0;
            for (int i = n - 1; i >= 0; i--) {
                long p = qhat * (vn[i] & MASK) + carry;
                carry = p >>> 32;
                long t = (un[j + 1 + i] & MASK) - (p & MASK) + borrow;
                un[j + 1 + i] = (int) t;
                borrow = t >> 32;
            }
            long t = (un[j] & MASK) - carry + borrow;
            un[j] = (int) t;
            if (t < 0) {
                // qhat was one too large: add the divisor back.
                qhat--;
                long sum = 0;
                for (int i = n - 1; i >= 0; i--) {
                    sum += (un[j + 1 + i] & MASK) + (vn[i] & MASK);
                    un[j + 1 + i] = (int) sum;
                    sum >>>= 32;
                }
                un[j] += (int) sum;
            }
            q[j] = (int) qhat;
        }
        int[] r = new int[n];
        System.arraycopy(un, m + 1, r, 0, n);
        if (s != 0) {
            ZERO.shiftRight(0, r, s, 1);
        }
        return new int[][] { strip(q), strip(r) };
    }

    /** u / d into q (same length as u), d a word; the remainder. */
    static long divWord(int[] u, long d, int[] q) {
        long r = 0;
        for (int i = 0; i < u.length; i++) {
            long num = r << 32 | (u[i] & MASK);
            long digit = divideUnsigned(num, d);
            q[i] = (int) digit;
            r = num - digit * d;
        }
        return r;
    }

    /** n / d as unsigned 64-bit numbers, for d below 2^32. */
    static long divideUnsigned(long n, long d) {
        if (n >= 0) {
            return n / d;
        }
        long q = ((n >>> 1) / d) << 1;
        long r = n - q * d;
        return compareUnsigned(r, d) >= 0 ? q + 1 : q;
    }

    private static int compareUnsigned(long a, long b) {
        a += Long.MIN_VALUE;
        b += Long.MIN_VALUE;
        return a < b ? -1 : (a == b ? 0 : 1);
    }

    // ---- Arithmetic.

    public BigInteger add(BigInteger val) {
        if (val.signum == 0) {
            return this;
        }
        if (signum == 0) {
            return val;
        }
        if (signum == val.signum) {
            int[] m = addMag(magnitude, val.magnitude);
            checkRange(m);
            return new BigInteger(m, signum);
        }
        int c = compareMag(magnitude, val.magnitude);
        if (c == 0) {
            return ZERO;
        }
        return c > 0 ? new BigInteger(subMag(magnitude, val.magnitude), signum)
                : new BigInteger(subMag(val.magnitude, magnitude), val.signum);
    }

    public BigInteger subtract(BigInteger val) {
        return add(val.negate());
    }

    public BigInteger multiply(BigInteger val) {
        if (signum == 0 || val.signum == 0) {
            return ZERO;
        }
        int[] m = mulMag(magnitude, val == this ? magnitude : val.magnitude);
        checkRange(m);
        return new BigInteger(m, signum * val.signum);
    }

    public BigInteger divide(BigInteger val) {
        return divideAndRemainder(val)[0];
    }

    public BigInteger remainder(BigInteger val) {
        return divideAndRemainder(val)[1];
    }

    /** {this / val, this % val}: the quotient truncated, the remainder with this value's sign. */
    public BigInteger[] divideAndRemainder(BigInteger val) {
        if (val.signum == 0) {
            throw new ArithmeticException("BigInteger divide by zero");
        }
        int[][] qr = divMag(magnitude, val.magnitude);
        return new BigInteger[] { new BigInteger(qr[0], signum * val.signum), new BigInteger(qr[1], signum) };
    }

    public BigInteger pow(int exponent) {
        if (exponent < 0) {
            throw new ArithmeticException("Negative exponent");
        }
        if (exponent == 0) {
            return ONE;
        }
        if (signum == 0 || exponent == 1) {
            return this;
        }
        int bits = bitLength(1, 0, magnitude);
        if ((long) (bits - 1) * exponent >= Integer.MAX_VALUE) {
            throw overflow();
        }
        int sign = signum < 0 && (exponent & 1) != 0 ? -1 : 1;
        // The factor of two apart: its power is a shift.
        int zeros = lowestSetBit(magnitude);
        int[] odd = shiftRightMag(magnitude, zeros);
        int[] result = new int[] { 1 };
        int[] base = odd;
        int e = exponent;
        while (true) {
            if ((e & 1) != 0) {
                result = mulMag(result, base);
            }
            e >>>= 1;
            if (e == 0) {
                break;
            }
            base = mulMag(base, base);
        }
        result = shiftLeftMag(result, (int) ((long) zeros * exponent));
        checkRange(result);
        return new BigInteger(result, sign);
    }

    public BigInteger gcd(BigInteger val) {
        int[] a = magnitude;
        int[] b = val.magnitude;
        while (b.length != 0) {
            int[] r = divMag(a, b)[1];
            a = b;
            b = r;
        }
        return new BigInteger(a, 1);
    }

    public BigInteger abs() {
        return signum < 0 ? negate() : this;
    }

    public BigInteger negate() {
        return new BigInteger(magnitude, -signum);
    }

    public int signum() {
        return signum;
    }

    public BigInteger mod(BigInteger m) {
        if (m.signum <= 0) {
            throw new ArithmeticException("BigInteger: modulus not positive");
        }
        BigInteger r = remainder(m);
        return r.signum < 0 ? r.add(m) : r;
    }

    public BigInteger modPow(BigInteger exponent, BigInteger m) {
        if (m.signum <= 0) {
            throw new ArithmeticException("BigInteger: modulus not positive");
        }
        if (m.equals(ONE)) {
            return ZERO;
        }
        BigInteger base = this;
        if (exponent.signum < 0) {
            base = modInverse(m);
            exponent = exponent.negate();
        }
        base = base.mod(m);
        if (exponent.signum == 0) {
            return ONE;
        }
        if (base.signum == 0) {
            return ZERO;
        }
        int[] mod = m.magnitude;
        int[] result = (mod[mod.length - 1] & 1) != 0 ? montgomeryPow(base.magnitude, exponent.magnitude, mod)
                : plainPow(base.magnitude, exponent.magnitude, mod);
        return new BigInteger(strip(result), 1);
    }

    /** base^e mod m, left to right over the exponent's bits, reducing after each product. */
    private static int[] plainPow(int[] base, int[] e, int[] m) {
        int[] r = new int[] { 1 };
        int bits = bitLength(1, 0, e);
        for (int i = bits - 1; i >= 0; i--) {
            r = divMag(mulMag(r, r), m)[1];
            if ((e[e.length - 1 - (i >>> 5)] >>> (i & 31) & 1) != 0) {
                r = divMag(mulMag(r, base), m)[1];
            }
        }
        return r;
    }

    /**
     * base^e mod m for odd m in Montgomery's representation: x stands for x * R mod m with
     * R = 2^(32n), so that no step divides. Squares run on little-endian digits (square,
     * then reduction); products with the base on big-endian words.
     */
    private int[] montgomeryPow(int[] base, int[] e, int[] m) {
        int n = m.length;
        long quote = -inverseWord(m[n - 1]) & MASK;
        int[] a = new int[n + 1];
        int[] x = padded(divMag(shiftLeftMag(base, 32 * n), m)[1], n);
        int[] r = padded(divMag(shiftLeftMag(new int[] { 1 }, 32 * n), m)[1], n);
        int[] mLittle = reversed(m);
        int[] square = new int[2 * n + 1];
        int[] little = reversed(r);
        int bits = bitLength(1, 0, e);
        for (int i = bits - 1; i >= 0; i--) {
            Multiplication.square(little, n, square);
            Division.nativeMonReduction(square, mLittle, n, (int) quote);
            Division.reduceOnce(square, mLittle, n, little);
            if ((e[e.length - 1 - (i >>> 5)] >>> (i & 31) & 1) != 0) {
                reverseInto(little, r);
                multiplyMonty(a, r, x, m, quote);
                reverseInto(r, little);
            }
        }
        reverseInto(little, r);
        int[] one = new int[n];
        one[n - 1] = 1;
        multiplyMonty(a, r, one, m, quote);
        return r;
    }

    private static void reverseInto(int[] from, int[] to) {
        for (int i = 0; i < from.length; i++) {
            to[to.length - 1 - i] = from[i];
        }
    }

    private static int[] padded(int[] mag, int n) {
        int[] r = new int[n];
        System.arraycopy(mag, 0, r, n - mag.length, mag.length);
        return r;
    }

    /** The inverse of an odd word modulo 2^32, by Newton's iteration. */
    private static long inverseWord(int w) {
        long v = w & MASK;
        long x = v;  // correct to 3 bits for odd v
        for (int i = 0; i < 5; i++) {
            x = (x * (2 - v * x)) & MASK;
        }
        return x;
    }

    public BigInteger modInverse(BigInteger m) {
        if (m.signum <= 0) {
            throw new ArithmeticException("BigInteger: modulus not positive");
        }
        if (m.equals(ONE)) {
            return ZERO;
        }
        BigInteger a = mod(m);
        // Extended Euclid: s * a == r (mod m) holds for both rows.
        BigInteger r0 = m, r1 = a;
        BigInteger s0 = ZERO, s1 = ONE;
        while (r1.signum != 0) {
            BigInteger[] qr = r0.divideAndRemainder(r1);
            BigInteger s2 = s0.subtract(qr[0].multiply(s1));
            r0 = r1;
            r1 = qr[1];
            s0 = s1;
            s1 = s2;
        }
        if (!r0.equals(ONE)) {
            throw new ArithmeticException("BigInteger not invertible.");
        }
        return s0.mod(m);
    }

    // ---- Shifts and bits.

    public BigInteger shiftLeft(int n) {
        if (signum == 0 || n == 0) {
            return this;
        }
        if (n < 0) {
            return n == Integer.MIN_VALUE ? shiftRightLong(1L << 31) : shiftRight(-n);
        }
        return new BigInteger(shiftLeftMag(magnitude, n), signum);
    }

    public BigInteger shiftRight(int n) {
        if (signum == 0 || n == 0) {
            return this;
        }
        if (n < 0) {
            if (n == Integer.MIN_VALUE) {
                throw overflow();
            }
            return shiftLeft(-n);
        }
        return shiftRightLong(n);
    }

    /** Floor division by 2^n. */
    private BigInteger shiftRightLong(long n) {
        if (n >= 32L * magnitude.length) {
            return signum < 0 ? valueOf(-1) : ZERO;
        }
        int[] m = shiftRight(0, (int[]) magnitude.clone(), (int) n, signum);
        return of(signum, m);
    }

    public int bitLength() {
        return bitLength(signum, 0, magnitude);
    }

    public int bitCount() {
        int[] m = signum < 0 ? subMag(magnitude, ONE.magnitude) : magnitude;
        int count = 0;
        for (int i = 0; i < m.length; i++) {
            count += Integer.bitCount(m[i]);
        }
        return count;
    }

    public int getLowestSetBit() {
        return signum == 0 ? -1 : lowestSetBit(magnitude);
    }

    private static int lowestSetBit(int[] mag) {
        int i = mag.length - 1;
        while (mag[i] == 0) {
            i--;
        }
        return 32 * (mag.length - 1 - i) + Integer.numberOfTrailingZeros(mag[i]);
    }

    /** Word n (0 the least significant) of the two's-complement form, sign-extended. */
    private int word(int n) {
        if (n >= magnitude.length) {
            return signum < 0 ? -1 : 0;
        }
        int w = magnitude[magnitude.length - 1 - n];
        if (signum >= 0) {
            return w;
        }
        return n <= lowestNonZeroWord() ? -w : ~w;
    }

    private int lowestNonZeroWord() {
        int i = magnitude.length - 1;
        while (magnitude[i] == 0) {
            i--;
        }
        return magnitude.length - 1 - i;
    }

    /** Words of the two's-complement form that hold every bit but the sign. */
    private int wordCount() {
        return bitLength() / 32 + 1;
    }

    /** The value of a two's-complement form in big-endian words. */
    private static BigInteger fromWords(int[] w) {
        if (w.length > 0 && w[0] < 0) {
            int[] m = new int[w.length];
            long carry = 1;
            for (int i = w.length - 1; i >= 0; i--) {
                long v = (~w[i] & MASK) + carry;
                m[i] = (int) v;
                carry = v >>> 32;
            }
            return of(-1, m);
        }
        return of(1, w);
    }

    private BigInteger bitwise(BigInteger val, int op) {
        int n = Math.max(wordCount(), val.wordCount());
        int[] w = new int[n];
        for (int i = 0; i < n; i++) {
            int a = word(i);
            int b = val.word(i);
            int r;
            switch (op) {
                case 0:
                    r = a & b;
                    break;
                case 1:
                    r = a | b;
                    break;
                case 2:
                    r = a ^ b;
                    break;
                default:
                    r = a & ~b;
                    break;
            }
            w[n - 1 - i] = r;
        }
        return fromWords(w);
    }

    public BigInteger and(BigInteger val) {
        return bitwise(val, 0);
    }

    public BigInteger or(BigInteger val) {
        return bitwise(val, 1);
    }

    public BigInteger xor(BigInteger val) {
        return bitwise(val, 2);
    }

    public BigInteger andNot(BigInteger val) {
        return bitwise(val, 3);
    }

    public BigInteger not() {
        int n = wordCount();
        int[] w = new int[n];
        for (int i = 0; i < n; i++) {
            w[n - 1 - i] = ~word(i);
        }
        return fromWords(w);
    }

    private static void checkBit(int n) {
        if (n < 0) {
            throw new ArithmeticException("Negative bit address");
        }
    }

    public boolean testBit(int n) {
        checkBit(n);
        return (word(n >>> 5) & (1 << (n & 31))) != 0;
    }

    private BigInteger changeBit(int n, int op) {
        checkBit(n);
        int index = n >>> 5;
        int count = Math.max(wordCount(), index + 2);
        int[] w = new int[count];
        for (int i = 0; i < count; i++) {
            w[count - 1 - i] = word(i);
        }
        int bit = 1 << (n & 31);
        int k = count - 1 - index;
        w[k] = op == 0 ? w[k] | bit : op == 1 ? w[k] & ~bit : w[k] ^ bit;
        return fromWords(w);
    }

    public BigInteger setBit(int n) {
        return changeBit(n, 0);
    }

    public BigInteger clearBit(int n) {
        return changeBit(n, 1);
    }

    public BigInteger flipBit(int n) {
        return changeBit(n, 2);
    }

    // ---- Primes.

    public boolean isProbablePrime(int certainty) {
        return certainty <= 0 || Primes.isPrime(abs());
    }

    public BigInteger nextProbablePrime() {
        if (signum < 0) {
            throw new ArithmeticException("start < 0: " + this);
        }
        return Primes.next(this);
    }

    // ---- Comparison.

    public int compareTo(BigInteger val) {
        if (signum != val.signum) {
            return signum < val.signum ? -1 : 1;
        }
        int c = compareMag(magnitude, val.magnitude);
        return signum < 0 ? -c : c;
    }

    public boolean equals(Object x) {
        if (x == this) {
            return true;
        }
        if (!(x instanceof BigInteger)) {
            return false;
        }
        BigInteger v = (BigInteger) x;
        if (v.signum != signum || v.magnitude.length != magnitude.length) {
            return false;
        }
        for (int i = 0; i < magnitude.length; i++) {
            if (magnitude[i] != v.magnitude[i]) {
                return false;
            }
        }
        return true;
    }

    public BigInteger min(BigInteger val) {
        return compareTo(val) <= 0 ? this : val;
    }

    public BigInteger max(BigInteger val) {
        return compareTo(val) >= 0 ? this : val;
    }

    public int hashCode() {
        int h = 0;
        for (int i = 0; i < magnitude.length; i++) {
            h = (int) (31 * h + (magnitude[i] & MASK));
        }
        return h * signum;
    }

    // ---- Text and conversions.

    public String toString(int radix) {
        return Radix.toString(this, radix);
    }

    public String toString() {
        return Radix.toString(this, 10);
    }

    /** The shortest two's-complement form in big-endian bytes. */
    public byte[] toByteArray() {
        int length = bitLength() / 8 + 1;
        byte[] out = new byte[length];
        for (int i = 0; i < length; i++) {
            out[length - 1 - i] = (byte) (word(i >>> 2) >>> (8 * (i & 3)));
        }
        return out;
    }

    public int intValue() {
        return word(0);
    }

    public long longValue() {
        return (long) word(1) << 32 | (word(0) & MASK);
    }

    public float floatValue() {
        return (float) Double.longBitsToDouble(roundedBits(24, 127));
    }

    public double doubleValue() {
        return Double.longBitsToDouble(roundedBits(53, 1023));
    }

    /**
     * The double bits of this value rounded to precision bits (half to even) with the given
     * largest exponent, or of an infinity beyond it. A float result is exact as a double and
     * converts without a second rounding.
     */
    private long roundedBits(int precision, int maxExponent) {
        if (signum == 0) {
            return 0L;
        }
        long sign = signum < 0 ? Long.MIN_VALUE : 0L;
        int bits = bitLength(1, 0, magnitude);
        int exponent = bits - 1;
        long significand;
        if (bits <= precision) {
            significand = longMagnitude() << (precision - bits);
        } else {
            int drop = bits - precision;
            long kept = shiftRightLong(drop, magnitude);
            boolean half = bit(drop - 1);
            boolean sticky = lowestSetBit(magnitude) < drop - 1;
            if (half && (sticky || (kept & 1) != 0)) {
                kept++;
                if (kept == 1L << precision) {
                    kept >>>= 1;
                    exponent++;
                }
            }
            significand = kept;
        }
        if (exponent > maxExponent) {
            return sign | 0x7ff0000000000000L;
        }
        // The double's 52 fraction bits hold the significand without its leading one.
        long fraction = (significand << (53 - precision)) & 0xfffffffffffffL;
        return sign | (long) (exponent + 1023) << 52 | fraction;
    }

    private long longMagnitude() {
        long v = 0;
        for (int i = 0; i < magnitude.length; i++) {
            v = v << 32 | (magnitude[i] & MASK);
        }
        return v;
    }

    private static long shiftRightLong(int n, int[] mag) {
        int[] m = shiftRightMag(mag, n);
        long v = 0;
        for (int i = 0; i < m.length; i++) {
            v = v << 32 | (m[i] & MASK);
        }
        return v;
    }

    private boolean bit(int n) {
        int k = magnitude.length - 1 - (n >>> 5);
        return k >= 0 && (magnitude[k] >>> (n & 31) & 1) != 0;
    }

    // ---- Helpers for BigDecimal.

    /** The number of decimal digits of the magnitude (1 for zero). */
    int digitCount() {
        if (signum == 0) {
            return 1;
        }
        int bits = bitLength(1, 0, magnitude);
        // 1233/4096 is just below log10(2), so the estimate never exceeds the count.
        int digits = (int) (((long) bits - 1) * 1233 >>> 12) + 1;
        BigInteger a = abs();
        while (a.compareTo(Radix.powerOfTen(digits)) >= 0) {
            digits++;
        }
        return digits;
    }

}
