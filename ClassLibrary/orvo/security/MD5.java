package orvo.security;

import java.security.MessageDigestSpi;

/** The MD5 digest (RFC 1321), fed incrementally: whole 64-byte blocks as they fill. */
public final class MD5 extends MessageDigestSpi implements Cloneable {
    /** floor(|sin(i + 1)| * 2^32) for the 64 steps. */
    private static final int[] K = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
            0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
            0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
            0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
            0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
            0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
            0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
            0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
            0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391 };
    private static final int[] SHIFT = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

    private int[] state = new int[4];
    private byte[] block = new byte[64];
    private long count;

    public MD5() {
        engineReset();
    }

    protected int engineGetDigestLength() {
        return 16;
    }

    protected void engineReset() {
        state[0] = 0x67452301;
        state[1] = 0xefcdab89;
        state[2] = 0x98badcfe;
        state[3] = 0x10325476;
        count = 0;
    }

    protected void engineUpdate(byte input) {
        block[(int) (count & 63)] = input;
        count++;
        if ((count & 63) == 0) {
            compress(block, 0);
        }
    }

    protected void engineUpdate(byte[] input, int offset, int len) {
        if (offset < 0 || len < 0 || offset > input.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
        while (len > 0 && (count & 63) != 0) {
            engineUpdate(input[offset++]);
            len--;
        }
        while (len >= 64) {
            compress(input, offset);
            count += 64;
            offset += 64;
            len -= 64;
        }
        while (len-- > 0) {
            engineUpdate(input[offset++]);
        }
    }

    protected byte[] engineDigest() {
        long bits = count << 3;
        engineUpdate((byte) 0x80);
        while ((count & 63) != 56) {
            engineUpdate((byte) 0);
        }
        for (int i = 0; i < 8; i++) {
            engineUpdate((byte) (bits >>> (8 * i)));
        }
        byte[] out = new byte[16];
        for (int i = 0; i < 16; i++) {
            out[i] = (byte) (state[i >> 2] >>> (8 * (i & 3)));
        }
        engineReset();
        return out;
    }

    private void compress(byte[] b, int off) {
        int[] x = new int[16];
        for (int i = 0; i < 16; i++) {
            int p = off + 4 * i;
            x[i] = (b[p] & 0xff) | (b[p + 1] & 0xff) << 8 | (b[p + 2] & 0xff) << 16 | (b[p + 3] & 0xff) << 24;
        }
        int a = state[0], bb = state[1], c = state[2], d = state[3];
        for (int i = 0; i < 64; i++) {
            int f, g;
            if (i < 16) {
                f = (bb & c) | (~bb & d);
                g = i;
            } else if (i < 32) {
                f = (bb & d) | (c & ~d);
                g = (5 * i + 1) & 15;
            } else if (i < 48) {
                f = bb ^ c ^ d;
                g = (3 * i + 5) & 15;
            } else {
                f = c ^ (bb | ~d);
                g = (7 * i) & 15;
            }
            int t = d;
            d = c;
            c = bb;
            bb = bb + Integer.rotateLeft(a + f + K[i] + x[g], SHIFT[(i >> 4) * 4 + (i & 3)]);
            a = t;
        }
        state[0] += a;
        state[1] += bb;
        state[2] += c;
        state[3] += d;
    }

    public Object clone() {
        MD5 copy = new MD5();
        copy.state = (int[]) state.clone();
        copy.block = (byte[]) block.clone();
        copy.count = count;
        return copy;
    }
}
