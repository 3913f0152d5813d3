package java.math;

import java.util.Random;

/**
 * Primality for BigInteger: trial division by the small primes, then the strong probable
 * prime test to base 2 and the strong Lucas test with Selfridge's parameters. No composite
 * number is known to pass both, and every prime does, so the answer does not depend on the
 * certainty asked for (beyond the certainty of 0 or less that asks for nothing).
 */
final class Primes {
    private Primes() {
    }

    private static final int[] SMALL = smallPrimes(1000);

    private static int[] smallPrimes(int limit) {
        boolean[] composite = new boolean[limit];
        int count = 0;
        for (int i = 2; i < limit; i++) {
            if (!composite[i]) {
                count++;
                for (int j = i * i; j < limit; j += i) {
                    composite[j] = true;
                }
            }
        }
        int[] p = new int[count];
        for (int i = 2, k = 0; i < limit; i++) {
            if (!composite[i]) {
                p[k++] = i;
            }
        }
        return p;
    }

    /** Whether n >= 0 is prime. */
    static boolean isPrime(BigInteger n) {
        if (n.bitLength() <= 31) {
            return isPrimeInt(n.intValue());
        }
        int[] q = new int[n.magnitude.length];
        for (int i = 0; i < SMALL.length; i++) {
            if (BigInteger.divWord(n.magnitude, SMALL[i], q) == 0) {
                return false;
            }
        }
        return strongProbablePrimeBase2(n) && strongLucas(n);
    }

    private static boolean isPrimeInt(int n) {
        if (n < 2) {
            return false;
        }
        for (int i = 0; i < SMALL.length; i++) {
            int p = SMALL[i];
            if (p * p > n) {
                return true;
            }
            if (n % p == 0) {
                return n == p;
            }
        }
        for (int d = SMALL[SMALL.length - 1] + 2; (long) d * d <= n; d += 2) {
            if (n % d == 0) {
                return false;
            }
        }
        return true;
    }

    private static boolean strongProbablePrimeBase2(BigInteger n) {
        BigInteger nMinus1 = n.subtract(BigInteger.ONE);
        int s = nMinus1.getLowestSetBit();
        BigInteger d = nMinus1.shiftRight(s);
        BigInteger x = BigInteger.valueOf(2).modPow(d, n);
        if (x.equals(BigInteger.ONE) || x.equals(nMinus1)) {
            return true;
        }
        for (int i = 1; i < s; i++) {
            x = x.multiply(x).mod(n);
            if (x.equals(nMinus1)) {
                return true;
            }
            if (x.equals(BigInteger.ONE)) {
                return false;
            }
        }
        return false;
    }

    /** The Jacobi symbol (a/n) for odd n > 0. */
    private static int jacobi(long a, BigInteger n) {
        int result = 1;
        BigInteger b = n;
        BigInteger x = BigInteger.valueOf(a).mod(b);
        while (x.signum() != 0) {
            int twos = x.getLowestSetBit();
            x = x.shiftRight(twos);
            int bMod8 = b.intValue() & 7;
            if ((twos & 1) != 0 && (bMod8 == 3 || bMod8 == 5)) {
                result = -result;
            }
            if ((x.intValue() & 3) == 3 && (bMod8 & 3) == 3) {
                result = -result;
            }
            BigInteger t = x;
            x = b.mod(t);
            b = t;
        }
        return b.equals(BigInteger.ONE) ? result : 0;
    }

    private static boolean isSquare(BigInteger n) {
        BigInteger r = sqrtFloor(n);
        return r.multiply(r).equals(n);
    }

    private static BigInteger sqrtFloor(BigInteger n) {
        BigInteger x = BigInteger.ONE.shiftLeft((n.bitLength() + 1) / 2);
        while (true) {
            BigInteger y = x.add(n.divide(x)).shiftRight(1);
            if (y.compareTo(x) >= 0) {
                return x;
            }
            x = y;
        }
    }

    /**
     * The strong Lucas test with P = 1 and Q = (1 - D) / 4, D the first of 5, -7, 9, -11,
     * ... with Jacobi symbol (D/n) = -1.
     */
    private static boolean strongLucas(BigInteger n) {
        if (isSquare(n)) {
            return false;
        }
        long d = 5;
        while (true) {
            int j = jacobi(d, n);
            if (j == -1) {
                break;
            }
            if (j == 0 && BigInteger.valueOf(Math.abs(d)).compareTo(n) != 0) {
                return false;
            }
            d = d > 0 ? -(d + 2) : -d + 2;
        }
        BigInteger bigD = BigInteger.valueOf(d);
        BigInteger q = BigInteger.valueOf((1 - d) / 4);
        BigInteger nPlus1 = n.add(BigInteger.ONE);
        int s = nPlus1.getLowestSetBit();
        BigInteger k = nPlus1.shiftRight(s);
        // U_1 = 1, V_1 = P = 1, Q^1; doubling and adding one from the top bit of k down.
        BigInteger u = BigInteger.ONE;
        BigInteger v = BigInteger.ONE;
        BigInteger qk = q.mod(n);
        for (int i = k.bitLength() - 2; i >= 0; i--) {
            u = u.multiply(v).mod(n);
            v = v.multiply(v).subtract(qk.shiftLeft(1)).mod(n);
            qk = qk.multiply(qk).mod(n);
            if (k.testBit(i)) {
                BigInteger u2 = half(u.add(v), n);
                BigInteger v2 = half(bigD.multiply(u).add(v), n);
                u = u2;
                v = v2;
                qk = qk.multiply(q).mod(n);
            }
        }
        if (u.signum() == 0 || v.signum() == 0) {
            return true;
        }
        for (int r = 1; r < s; r++) {
            v = v.multiply(v).subtract(qk.shiftLeft(1)).mod(n);
            if (v.signum() == 0) {
                return true;
            }
            qk = qk.multiply(qk).mod(n);
        }
        return false;
    }

    /** x / 2 modulo the odd n. */
    private static BigInteger half(BigInteger x, BigInteger n) {
        x = x.mod(n);
        if (x.testBit(0)) {
            x = x.add(n);
        }
        return x.shiftRight(1);
    }

    /** The smallest prime above n >= 0. */
    static BigInteger next(BigInteger n) {
        if (n.compareTo(BigInteger.valueOf(2)) < 0) {
            return BigInteger.valueOf(2);
        }
        BigInteger c = n.add(BigInteger.ONE);
        if (!c.testBit(0)) {
            c = c.add(BigInteger.ONE);
        }
        while (!isPrime(c)) {
            c = c.add(BigInteger.valueOf(2));
        }
        return c;
    }

    /** A random prime of exactly bitLength bits. */
    static BigInteger random(int bitLength, int certainty, Random rnd) {
        if (bitLength < 2) {
            throw new ArithmeticException("bitLength < 2");
        }
        if (bitLength == 2) {
            return BigInteger.valueOf(rnd.nextBoolean() ? 3 : 2);
        }
        while (true) {
            BigInteger c = new BigInteger(bitLength, rnd).setBit(bitLength - 1).setBit(0);
            // Search upwards from the random odd start within the bit length.
            for (int i = 0; i < 4 * bitLength && c.bitLength() == bitLength; i++) {
                if (isPrime(c)) {
                    return c;
                }
                c = c.add(BigInteger.valueOf(2));
            }
        }
    }
}
