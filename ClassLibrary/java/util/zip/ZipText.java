package java.util.zip;

import java.io.UnsupportedEncodingException;

/** Entry names and comments as the zip format stores them (UTF-8 bytes), and its little-endian numbers. */
final class ZipText {
    private ZipText() {
    }

    static String decode(byte[] b, int off, int len) {
        try {
            return new String(b, off, len, "UTF-8");
        } catch (UnsupportedEncodingException e) {
            throw new InternalError();
        }
    }

    static byte[] encode(String s) {
        try {
            return s.getBytes("UTF-8");
        } catch (UnsupportedEncodingException e) {
            throw new InternalError();
        }
    }

    static boolean isAscii(byte[] b) {
        for (int i = 0; i < b.length; i++) {
            if (b[i] < 0) {
                return false;
            }
        }
        return true;
    }

    static int u16(byte[] b, int at) {
        return (b[at] & 0xff) | ((b[at + 1] & 0xff) << 8);
    }

    static long u32(byte[] b, int at) {
        return (u16(b, at) | ((long) u16(b, at + 2) << 16)) & 0xffffffffL;
    }

    static void put16(byte[] b, int at, int v) {
        b[at] = (byte) v;
        b[at + 1] = (byte) (v >> 8);
    }

    static void put32(byte[] b, int at, long v) {
        put16(b, at, (int) v);
        put16(b, at + 2, (int) (v >> 16));
    }
}
