package java.math;

/** Montgomery reduction on little-endian digit arrays (index 0 the least significant word). */
final class Division {
    private Division() {
    }

    /**
     * Divides the 2n-word res by 2^(32n) modulo the n-word modulus, leaving the result in
     * res[0..n] (n + 1 words, below twice the modulus); inverse is -1/modulus mod 2^32.
     */
    static native void nativeMonReduction(int[] res, int[] modulus, int length, int inverse);

    private static final long MASK = 0xffffffffL;

    /** out = res[0..n] reduced below the modulus by at most one subtraction. */
    static void reduceOnce(int[] res, int[] modulus, int n, int[] out) {
        boolean subtract = res[n] != 0;
        if (!subtract) {
            subtract = true;
            for (int i = n - 1; i >= 0; i--) {
                if (res[i] != modulus[i]) {
                    subtract = (res[i] & MASK) > (modulus[i] & MASK);
                    break;
                }
            }
        }
        long borrow = 0;
        for (int i = 0; i < n; i++) {
            long d = (res[i] & MASK) - (subtract ? modulus[i] & MASK : 0) + borrow;
            out[i] = (int) d;
            borrow = d >> 32;
        }
    }
}
