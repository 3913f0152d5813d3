package java.math;

/**
 * The binary floating-point value nearest a BigDecimal (ties to even), as the bits of a
 * double: with 53 significant bits and exponents up to 1023 a double, with 24 bits and up
 * to 127 a float (exact as a double, so that converting it to float rounds no further).
 * Values below the format's range go through its subnormals to zero, values above to
 * infinity.
 */
final class Binary {
    private Binary() {
    }

    static long nearest(BigDecimal v, int precision, int maxExponent) {
        int signum = v.signum();
        if (signum == 0) {
            return 0L;
        }
        long sign = signum < 0 ? Long.MIN_VALUE : 0L;
        int minExponent = 1 - maxExponent;            // of the normal numbers
        int lowest = minExponent - (precision - 1);   // the exponent of the least subnormal bit
        long adjusted = (long) v.precision() - v.scale() - 1;
        // Far outside the range: 10^adjusted <= |v| < 10^(adjusted + 1).
        if (adjusted * 3 > maxExponent + 4L) {
            return sign | 0x7ff0000000000000L;
        }
        if ((adjusted + 1) * 10 < lowest * 3L - 10) {
            return sign;
        }
        BigInteger num = v.unscaled().abs();
        BigInteger den = BigInteger.ONE;
        int scale = v.scale();
        if (scale <= 0) {
            num = num.multiply(Radix.powerOfTen(-scale));
        } else {
            den = Radix.powerOfTen(scale);
        }
        // q = num * 2^k / den with at least precision + 2 bits, below the lowest bit kept.
        int k = precision + 2 - (num.bitLength() - den.bitLength()) + 1;
        BigInteger[] qr = (k >= 0 ? num.shiftLeft(k) : num).divideAndRemainder(k >= 0 ? den : den.shiftLeft(-k));
        BigInteger q = qr[0];
        boolean sticky = qr[1].signum() != 0;
        int exponent = q.bitLength() - 1 - k;         // of the leading bit of |v|
        int lsb = Math.max(exponent - (precision - 1), lowest);
        int drop = lsb + k;                           // bits of q below the kept ones (>= 2)
        boolean half = q.testBit(drop - 1);
        sticky |= q.getLowestSetBit() < drop - 1;
        long m = q.shiftRight(drop).longValue();
        if (half && (sticky || (m & 1) != 0)) {
            m++;
        }
        if (m == 1L << precision) {
            m >>>= 1;
            lsb++;
        }
        if (m == 0) {
            return sign;
        }
        int lead = lsb + 63 - Long.numberOfLeadingZeros(m);  // the exponent of m's leading bit
        if (lead > maxExponent) {
            return sign | 0x7ff0000000000000L;
        }
        if (lead >= -1022) {
            long fraction = (m << (52 - (lead - lsb))) & 0xfffffffffffffL;
            return sign | (long) (lead + 1023) << 52 | fraction;
        }
        // A subnormal double: its bits are m at the place of 2^-1074.
        return sign | m << (lsb + 1074);
    }
}
