package java.math;

/** Native multiplication kernels on little-endian digit arrays (index 0 the least significant word). */
final class Multiplication {
    private Multiplication() {
    }

    /** res = a * a over length words of a; res has room for 2 * length words. Returns res. */
    static native int[] square(int[] a, int length, int[] res);

    /** t += a * b, where the words of t from aLength on start as zero. */
    static native void nativeMultPAP(int[] a, int[] b, int[] t, int aLength, int bLength);
}
