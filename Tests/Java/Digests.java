import java.io.*;
import java.security.*;
import java.util.*;

// SHA-1 and MD5 through MessageDigest: the standards' test vectors, data fed in random
// pieces against one piece, clones taken midway, the digest streams and the errors.
public class Digests {
    static String hex(byte[] b) {
        StringBuilder s = new StringBuilder();
        for (byte x : b) s.append(String.format("%02x", x & 0xff));
        return s.toString();
    }

    static byte[] repeat(int value, int n) {
        byte[] b = new byte[n];
        Arrays.fill(b, (byte) value);
        return b;
    }

    public static void main(String[] args) throws Exception {
        String[] names = {"SHA-1", "MD5", "sha", "SHA1", "md5"};
        String[] vectors = {"", "a", "abc", "message digest", "abcdefghijklmnopqrstuvwxyz",
                "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                "12345678901234567890123456789012345678901234567890123456789012345678901234567890"};
        for (String name : names) {
            MessageDigest md = MessageDigest.getInstance(name);
            System.out.println(name + " algorithm=" + md.getAlgorithm() + " length=" + md.getDigestLength());
            for (String v : vectors) {
                System.out.println("  '" + v + "' " + hex(md.digest(v.getBytes("US-ASCII"))));
            }
        }
        // A million 'a', one byte at a time for MD5 and in 1000-byte runs for SHA-1.
        byte[] run = new byte[1000];
        Arrays.fill(run, (byte) 'a');
        MessageDigest sha = MessageDigest.getInstance("SHA-1");
        MessageDigest md5 = MessageDigest.getInstance("MD5");
        for (int i = 0; i < 1000; i++) {
            sha.update(run);
            for (int j = 0; j < 1000; j++) md5.update((byte) 'a');
        }
        System.out.println("million a: " + hex(sha.digest()) + " " + hex(md5.digest()));
        // Random data in random pieces (1, 63, 64, 65 bytes among them) equals one piece.
        Random r = new Random(1234);
        int[] fixed = {1, 63, 64, 65, 0, 127, 128, 129};
        for (int round = 0; round < 6; round++) {
            byte[] data = new byte[r.nextInt(20000)];
            r.nextBytes(data);
            for (String name : new String[] {"SHA-1", "MD5"}) {
                MessageDigest whole = MessageDigest.getInstance(name);
                MessageDigest pieces = MessageDigest.getInstance(name);
                int at = 0, k = 0;
                while (at < data.length) {
                    int n = Math.min(data.length - at, k < fixed.length ? fixed[k++] : r.nextInt(300));
                    pieces.update(data, at, n);
                    at += n;
                }
                String a = hex(whole.digest(data)), b = hex(pieces.digest());
                System.out.println("round " + round + " " + name + " " + data.length + " " + a + " same=" + a.equals(b));
            }
        }
        // A clone taken midway goes on on its own.
        for (String name : new String[] {"SHA-1", "MD5"}) {
            MessageDigest m = MessageDigest.getInstance(name);
            m.update("hello ".getBytes());
            MessageDigest c = (MessageDigest) m.clone();
            m.update("world".getBytes());
            c.update("there".getBytes());
            System.out.println(name + " clone: " + hex(m.digest()) + " " + hex(c.digest()));
            // After digest the object is reset.
            System.out.println(name + " after digest: " + hex(m.digest()));
            m.update((byte) 1);
            m.reset();
            System.out.println(name + " after reset: " + hex(m.digest()));
        }
        MessageDigest m = MessageDigest.getInstance("SHA-1");
        byte[] out = new byte[25];
        m.update("abc".getBytes());
        System.out.println("digest into buffer: " + m.digest(out, 3, 22) + " " + hex(out));
        try {
            m.digest(out, 0, 19);
        } catch (DigestException e) {
            System.out.println("short buffer: DigestException");
        }
        Object[][] bad = {{0, -1}, {-1, 5}, {5, 21}};
        for (Object[] b : bad) {
            try {
                m.update(out, (Integer) b[0], (Integer) b[1]);
                System.out.println("bad region accepted");
            } catch (RuntimeException e) {
                System.out.println("update region " + b[0] + "," + b[1] + ": " + e.getClass().getName() + " "
                        + (e instanceof IllegalArgumentException ? e.getMessage() : ""));
            }
        }
        try {
            MessageDigest.getInstance("SHA-999");
        } catch (NoSuchAlgorithmException e) {
            System.out.println(e.getMessage());
        }
        System.out.println("isEqual " + MessageDigest.isEqual(new byte[] {1, 2}, new byte[] {1, 2}) + " "
                + MessageDigest.isEqual(new byte[] {1, 2}, new byte[] {1, 3}) + " "
                + MessageDigest.isEqual(new byte[] {1}, new byte[] {1, 2}));
        // HMAC-MD5 and HMAC-SHA1: the RFC 2202 cases, a key longer than a block, pieces and
        // a clone, and the errors.
        byte[][] keys = {repeat(0x0b, 16), "Jefe".getBytes(), repeat(0xaa, 16), repeat(0x0b, 20), repeat(0xaa, 80),
                repeat(0xaa, 131)};
        String[] texts = {"Hi There", "what do ya want for nothing?", null, "Hi There",
                "Test Using Larger Than Block-Size Key - Hash Key First", "This is a test using a larger than block-size key"};
        for (String alg : new String[] {"HmacMD5", "HmacSHA1"}) {
            javax.crypto.Mac mac = javax.crypto.Mac.getInstance(alg);
            System.out.println(alg + " length " + mac.getMacLength());
            for (int i = 0; i < keys.length; i++) {
                mac.init(new javax.crypto.spec.SecretKeySpec(keys[i], alg));
                byte[] msg = texts[i] == null ? repeat(0xdd, 50) : texts[i].getBytes();
                mac.update(msg, 0, 3);
                javax.crypto.Mac copy = (javax.crypto.Mac) mac.clone();
                mac.update(msg, 3, msg.length - 3);
                String whole = hex(mac.doFinal());
                copy.update(msg, 3, msg.length - 3);
                System.out.println("  " + whole + " clone same " + whole.equals(hex(copy.doFinal())) + " again "
                        + hex(mac.doFinal(msg)).equals(whole));
            }
        }
        javax.crypto.Mac fresh = javax.crypto.Mac.getInstance("hmacsha1");
        try {
            fresh.update((byte) 1);
        } catch (IllegalStateException e) {
            System.out.println("update before init: " + e.getMessage());
        }
        try {
            javax.crypto.Mac.getInstance("HmacSHA999");
        } catch (NoSuchAlgorithmException e) {
            System.out.println("HmacSHA999: NoSuchAlgorithmException");
        }
        try {
            new javax.crypto.spec.SecretKeySpec(new byte[0], "HmacMD5");
        } catch (IllegalArgumentException e) {
            System.out.println("empty key: " + e.getMessage());
        }
        // The digest streams see what passes through them while on.
        byte[] data = new byte[5000];
        r.nextBytes(data);
        DigestInputStream din = new DigestInputStream(new ByteArrayInputStream(data), MessageDigest.getInstance("MD5"));
        byte[] buf = new byte[777];
        din.read();
        din.on(false);
        din.read(buf, 0, 100);
        din.on(true);
        while (din.read(buf) != -1) {
        }
        MessageDigest expect = MessageDigest.getInstance("MD5");
        expect.update(data, 0, 1);
        expect.update(data, 101, data.length - 101);
        System.out.println("digest input stream same=" + hex(din.getMessageDigest().digest()).equals(hex(expect.digest())));
        ByteArrayOutputStream bo = new ByteArrayOutputStream();
        DigestOutputStream dout = new DigestOutputStream(bo, MessageDigest.getInstance("SHA-1"));
        dout.write(data, 0, 2000);
        dout.write(data[2000]);
        dout.write(data, 2001, data.length - 2001);
        System.out.println("digest output stream " + hex(dout.getMessageDigest().digest()) + " "
                + hex(MessageDigest.getInstance("SHA-1").digest(bo.toByteArray())));
    }
}
