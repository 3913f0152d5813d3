package java.math;

/**
 * An integer of any size: signum (-1, 0 or 1) and magnitude, the absolute value in
 * big-endian bytes without leading zero bytes. Native arithmetic asks allocateBuffer
 * for its result arrays.
 */
public class BigInteger extends Number implements Comparable<BigInteger> {
    public static final BigInteger ZERO = new BigInteger(0, new byte[0]);
    public static final BigInteger ONE = valueOf(1);

    private final int signum;
    private final byte[] magnitude;

    public BigInteger(int signum, byte[] magnitude) {
        if (signum < -1 || signum > 1) {
            throw new NumberFormatException("Invalid signum value");
        }
        byte[] m = stripLeadingZeros(magnitude);
        if (m.length == 0) {
            signum = 0;
        } else if (signum == 0) {
            throw new NumberFormatException("signum-magnitude mismatch");
        }
        this.signum = signum;
        this.magnitude = m;
    }

    private static byte[] stripLeadingZeros(byte[] b) {
        int start = 0;
        while (start < b.length && b[start] == 0) {
            start++;
        }
        byte[] m = new byte[b.length - start];
        System.arraycopy(b, start, m, 0, m.length);
        return m;
    }

    public static BigInteger valueOf(long v) {
        if (v == 0) {
            return new BigInteger(0, new byte[0]);
        }
        // The magnitude of Long.MIN_VALUE is 2^63, which the unsigned shifts below give correctly.
        long a = v < 0 ? -v : v;
        byte[] m = new byte[8];
        for (int i = 7; i >= 0; i--) {
            m[i] = (byte) a;
            a >>>= 8;
        }
        return new BigInteger(v < 0 ? -1 : 1, m);
    }

    /** A new array for native code to fill with a magnitude. */
    private byte[] allocateBuffer(int length) {
        return new byte[length];
    }

    public int signum() {
        return signum;
    }

    public BigInteger negate() {
        return new BigInteger(-signum, magnitude);
    }

    public BigInteger abs() {
        return signum < 0 ? negate() : this;
    }

    public int bitLength() {
        if (magnitude.length == 0) {
            return 0;
        }
        int top = magnitude[0] & 0xff;
        int bits = (magnitude.length - 1) * 8 + 32 - Integer.numberOfLeadingZeros(top);
        if (signum < 0) {
            // -2^k has one bit fewer than 2^k.
            boolean powerOfTwo = (top & (top - 1)) == 0;
            for (int i = 1; powerOfTwo && i < magnitude.length; i++) {
                powerOfTwo = magnitude[i] == 0;
            }
            if (powerOfTwo) {
                bits--;
            }
        }
        return bits;
    }

    public long longValue() {
        long v = 0;
        for (int i = Math.max(0, magnitude.length - 8); i < magnitude.length; i++) {
            v = v << 8 | magnitude[i] & 0xff;
        }
        return signum < 0 ? -v : v;
    }

    public int intValue() {
        return (int) longValue();
    }

    public float floatValue() {
        return (float) doubleValue();
    }

    public double doubleValue() {
        double v = 0;
        for (int i = 0; i < magnitude.length; i++) {
            v = v * 256 + (magnitude[i] & 0xff);
        }
        return signum < 0 ? -v : v;
    }

    public int compareTo(BigInteger other) {
        if (signum != other.signum) {
            return signum < other.signum ? -1 : 1;
        }
        int c = compareMagnitude(magnitude, other.magnitude);
        return signum < 0 ? -c : c;
    }

    private static int compareMagnitude(byte[] a, byte[] b) {
        if (a.length != b.length) {
            return a.length < b.length ? -1 : 1;
        }
        for (int i = 0; i < a.length; i++) {
            int x = a[i] & 0xff;
            int y = b[i] & 0xff;
            if (x != y) {
                return x < y ? -1 : 1;
            }
        }
        return 0;
    }

    public boolean equals(Object o) {
        return o instanceof BigInteger && compareTo((BigInteger) o) == 0;
    }

    public int hashCode() {
        int h = 0;
        for (int i = 0; i < magnitude.length; i++) {
            h = 31 * h + (magnitude[i] & 0xff);
        }
        return h * signum;
    }

    public byte[] toByteArray() {
        int length = bitLength() / 8 + 1;
        byte[] out = new byte[length];
        int borrow = 1;
        for (int i = 0; i < length; i++) {
            int k = magnitude.length - 1 - i;
            int b = k >= 0 ? magnitude[k] & 0xff : 0;
            if (signum < 0) {
                b = (~b & 0xff) + borrow;
                borrow = b >> 8;
            }
            out[length - 1 - i] = (byte) b;
        }
        return out;
    }
}
