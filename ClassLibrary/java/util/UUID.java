package java.util;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * A 128-bit universally unique identifier (RFC 4122), held as its most and least
 * significant 64 bits. The text form is 8-4-4-4-12 hexadecimal digits; the fields of a
 * time-based (version 1) identifier are read from their RFC positions.
 */
public final class UUID implements java.io.Serializable, Comparable<UUID> {
    private final long mostSigBits;
    private final long leastSigBits;

    public UUID(long mostSigBits, long leastSigBits) {
        this.mostSigBits = mostSigBits;
        this.leastSigBits = leastSigBits;
    }

    /** Builds from 16 bytes, most significant first. */
    private static UUID fromBytes(byte[] b) {
        long msb = 0;
        long lsb = 0;
        for (int i = 0; i < 8; i++) {
            msb = (msb << 8) | (b[i] & 0xff);
            lsb = (lsb << 8) | (b[i + 8] & 0xff);
        }
        return new UUID(msb, lsb);
    }

    /** A version 4 identifier: 122 bits from the system's random source. */
    public static UUID randomUUID() {
        byte[] b = new byte[16];
        RandomBytes.fill(b);
        b[6] = (byte) ((b[6] & 0x0f) | 0x40);
        b[8] = (byte) ((b[8] & 0x3f) | 0x80);
        return fromBytes(b);
    }

    /** A version 3 identifier: the MD5 digest of name, from the library's one MD5 digest. */
    public static UUID nameUUIDFromBytes(byte[] name) {
        byte[] b;
        try {
            b = java.security.MessageDigest.getInstance("MD5").digest(name);
        } catch (java.security.NoSuchAlgorithmException e) {
            throw new InternalError("MD5 not supported");
        }
        b[6] = (byte) ((b[6] & 0x0f) | 0x30);
        b[8] = (byte) ((b[8] & 0x3f) | 0x80);
        return fromBytes(b);
    }

    /**
     * Reads the text form. Each of the five dash-separated fields may be shorter than its
     * standard width; longer ones keep only their low bits, and the whole text may not
     * exceed the standard 36 characters.
     */
    public static UUID fromString(String name) {
        if (name.length() > 36) {
            throw new IllegalArgumentException("UUID string too large");
        }
        int[] dash = new int[4];
        int from = 0;
        for (int i = 0; i < 4; i++) {
            dash[i] = name.indexOf('-', from);
            if (dash[i] < 0) {
                throw new IllegalArgumentException("Invalid UUID string: " + name);
            }
            from = dash[i] + 1;
        }
        if (name.indexOf('-', from) >= 0) {
            throw new IllegalArgumentException("Invalid UUID string: " + name);
        }
        long msb = field(name, 0, dash[0]) & 0xffffffffL;
        msb = (msb << 16) | (field(name, dash[0] + 1, dash[1]) & 0xffffL);
        msb = (msb << 16) | (field(name, dash[1] + 1, dash[2]) & 0xffffL);
        long lsb = field(name, dash[2] + 1, dash[3]) & 0xffffL;
        lsb = (lsb << 48) | (field(name, dash[3] + 1, name.length()) & 0xffffffffffffL);
        return new UUID(msb, lsb);
    }

    private static long field(String s, int from, int to) {
        return Long.parseLong(s.substring(from, to), 16);
    }

    public long getLeastSignificantBits() {
        return leastSigBits;
    }

    public long getMostSignificantBits() {
        return mostSigBits;
    }

    public int version() {
        return (int) ((mostSigBits >> 12) & 0x0f);
    }

    /** 0 for the NCS layout, 2 for RFC 4122 (IETF), 6 for Microsoft, 7 reserved. */
    public int variant() {
        if (leastSigBits >= 0) {
            return 0;
        }
        if ((leastSigBits >>> 62) == 2) {
            return 2;
        }
        return (int) (leastSigBits >>> 61);
    }

    private void requireTimeBased() {
        if (version() != 1) {
            throw new UnsupportedOperationException("Not a time-based UUID");
        }
    }

    public long timestamp() {
        requireTimeBased();
        return (mostSigBits & 0x0fffL) << 48 | ((mostSigBits >> 16) & 0xffffL) << 32 | mostSigBits >>> 32;
    }

    public int clockSequence() {
        requireTimeBased();
        return (int) ((leastSigBits & 0x3fff000000000000L) >>> 48);
    }

    public long node() {
        requireTimeBased();
        return leastSigBits & 0x0000ffffffffffffL;
    }

    public String toString() {
        return hex(mostSigBits >> 32, 8) + "-" + hex(mostSigBits >> 16, 4) + "-" + hex(mostSigBits, 4) + "-"
                + hex(leastSigBits >> 48, 4) + "-" + hex(leastSigBits, 12);
    }

    /** The low digits of v as that many lower-case hexadecimal digits. */
    private static String hex(long v, int digits) {
        char[] c = new char[digits];
        for (int i = digits - 1; i >= 0; i--) {
            c[i] = Character.forDigit((int) (v & 0xf), 16);
            v >>= 4;
        }
        return new String(c);
    }

    public int hashCode() {
        long x = mostSigBits ^ leastSigBits;
        return (int) (x >> 32) ^ (int) x;
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof UUID)) {
            return false;
        }
        UUID other = (UUID) obj;
        return mostSigBits == other.mostSigBits && leastSigBits == other.leastSigBits;
    }

    /** Orders by the most, then the least significant bits, each compared as signed. */
    public int compareTo(UUID val) {
        if (mostSigBits != val.mostSigBits) {
            return mostSigBits < val.mostSigBits ? -1 : 1;
        }
        if (leastSigBits != val.leastSigBits) {
            return leastSigBits < val.leastSigBits ? -1 : 1;
        }
        return 0;
    }

    /**
     * Random bytes from the system's entropy device. Where it cannot be read (a jail root
     * that hides /dev), a generator seeded from the clocks and mixed with each call's
     * count stands in, which is unpredictable enough for identifiers but not for secrets.
     */
    private static final class RandomBytes {
        private static Random fallback;

        static void fill(byte[] b) {
            if (readDevice(b)) {
                return;
            }
            synchronized (RandomBytes.class) {
                if (fallback == null) {
                    fallback = new Random(System.nanoTime() ^ System.currentTimeMillis() * 0x5DEECE66DL);
                }
                fallback.setSeed(fallback.nextLong() ^ System.nanoTime());
                fallback.nextBytes(b);
            }
        }

        private static boolean readDevice(byte[] b) {
            InputStream in = null;
            try {
                in = new FileInputStream("/dev/urandom");
                int n = 0;
                while (n < b.length) {
                    int r = in.read(b, n, b.length - n);
                    if (r < 0) {
                        return false;
                    }
                    n += r;
                }
                return true;
            } catch (IOException e) {
                return false;
            } catch (SecurityException e) {
                return false;
            } finally {
                if (in != null) {
                    try {
                        in.close();
                    } catch (IOException e) {
                        // the bytes are read; a failed close loses nothing
                    }
                }
            }
        }
    }
}
