package java.math;

/** Bit operations on little-endian digit arrays (index 0 the least significant word). */
final class BitLevel {
    private BitLevel() {
    }

    /**
     * result = source * 2 over length words; when the top bit of source[length - 1] is set,
     * result[length] becomes 1. result may be source itself.
     */
    static native void shiftLeftOneBit(int[] result, int[] source, int length);
}
