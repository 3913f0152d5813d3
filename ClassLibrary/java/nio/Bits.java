package java.nio;

/**
 * Multi-byte values in a byte buffer's content, in either byte order, at absolute byte
 * indexes of the buffer's content (its position plays no part). Floats and doubles
 * travel as their raw bits.
 */
final class Bits {
    private Bits() {
    }

    static short getShort(ByteBuffer bb, int i, boolean bigEndian) {
        int b0 = bb.byteAt(i) & 0xff;
        int b1 = bb.byteAt(i + 1) & 0xff;
        return (short) (bigEndian ? b0 << 8 | b1 : b1 << 8 | b0);
    }

    static void putShort(ByteBuffer bb, int i, short x, boolean bigEndian) {
        bb.setByteAt(i, (byte) (bigEndian ? x >> 8 : x));
        bb.setByteAt(i + 1, (byte) (bigEndian ? x : x >> 8));
    }

    static char getChar(ByteBuffer bb, int i, boolean bigEndian) {
        return (char) getShort(bb, i, bigEndian);
    }

    static void putChar(ByteBuffer bb, int i, char x, boolean bigEndian) {
        putShort(bb, i, (short) x, bigEndian);
    }

    static int getInt(ByteBuffer bb, int i, boolean bigEndian) {
        int v = 0;
        for (int k = 0; k < 4; k++) {
            int b = bb.byteAt(i + (bigEndian ? k : 3 - k)) & 0xff;
            v = v << 8 | b;
        }
        return v;
    }

    static void putInt(ByteBuffer bb, int i, int x, boolean bigEndian) {
        for (int k = 0; k < 4; k++) {
            bb.setByteAt(i + (bigEndian ? 3 - k : k), (byte) (x >> (8 * k)));
        }
    }

    static long getLong(ByteBuffer bb, int i, boolean bigEndian) {
        long v = 0;
        for (int k = 0; k < 8; k++) {
            int b = bb.byteAt(i + (bigEndian ? k : 7 - k)) & 0xff;
            v = v << 8 | b;
        }
        return v;
    }

    static void putLong(ByteBuffer bb, int i, long x, boolean bigEndian) {
        for (int k = 0; k < 8; k++) {
            bb.setByteAt(i + (bigEndian ? 7 - k : k), (byte) (x >> (8 * k)));
        }
    }

    static float getFloat(ByteBuffer bb, int i, boolean bigEndian) {
        return Float.intBitsToFloat(getInt(bb, i, bigEndian));
    }

    static void putFloat(ByteBuffer bb, int i, float x, boolean bigEndian) {
        putInt(bb, i, Float.floatToRawIntBits(x), bigEndian);
    }

    static double getDouble(ByteBuffer bb, int i, boolean bigEndian) {
        return Double.longBitsToDouble(getLong(bb, i, bigEndian));
    }

    static void putDouble(ByteBuffer bb, int i, double x, boolean bigEndian) {
        putLong(bb, i, Double.doubleToRawLongBits(x), bigEndian);
    }
}
