import java.io.*;
import java.security.MessageDigest;
import orvo.net.ssl.SSLSessionImpl;
import orvo.net.ssl.TinySSL;
import orvo.security.crypto.engines.RC4Engine;

// The digest side of the interoperability test: reads one case a line from standard input
// and prints the result in hexadecimal, for comparison with Python's hashlib and hmac.
public class DigestTool {
    static byte[] unhex(String s) {
        if (s.equals("-")) return new byte[0];
        byte[] b = new byte[s.length() / 2];
        for (int i = 0; i < b.length; i++) b[i] = (byte) Integer.parseInt(s.substring(2 * i, 2 * i + 2), 16);
        return b;
    }

    static String hex(byte[] b) {
        StringBuilder s = new StringBuilder();
        for (byte x : b) s.append(Integer.toHexString((x & 0xff) | 0x100).substring(1));
        return s.toString();
    }

    // The data sits inside a larger array, so that offsets other than 0 are used.
    static byte[] framed(byte[] data) {
        byte[] b = new byte[data.length + 7];
        System.arraycopy(data, 0, b, 3, data.length);
        return b;
    }

    public static void main(String[] args) throws Exception {
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in));
        String line;
        while ((line = in.readLine()) != null) {
            String[] f = line.split(" ");
            String k = f[0];
            if (k.equals("SHA-1") || k.equals("MD5")) {
                byte[] data = unhex(f[1]);
                MessageDigest md = MessageDigest.getInstance(k);
                int at = 0;
                for (String p : f[2].split(",")) {
                    int n = Math.min(Integer.parseInt(p), data.length - at);
                    md.update(data, at, n);
                    at += n;
                }
                md.update(data, at, data.length - at);
                System.out.println(hex(md.digest()));
            } else if (k.equals("ssl3sha") || k.equals("ssl3md5") || k.equals("tls")) {
                byte type = (byte) Integer.parseInt(f[1]);
                long seq = Long.parseLong(f[2]);
                int minor = Integer.parseInt(f[3]);
                byte[] secret = unhex(f[4]);
                byte[] data = unhex(f[5]);
                byte[] framed = framed(data);
                if (k.equals("ssl3sha")) {
                    System.out.println(hex(SSLSessionImpl.ssl3MacSHA(type, framed, 3, data.length, secret, seq)));
                } else if (k.equals("ssl3md5")) {
                    String a = hex(SSLSessionImpl.ssl3MacMD5(type, framed, 3, data.length, secret, seq));
                    String b = hex(TinySSL.recordMac(type, framed, 3, data.length, secret, seq));
                    System.out.println(a.equals(b) ? a : a + " but TinySSL gives " + b);
                } else {
                    System.out.println(hex(SSLSessionImpl.tls10Mac(type, framed, 3, data.length, secret, seq, minor)));
                }
            } else if (k.equals("HmacMD5") || k.equals("HmacSHA1")) {
                javax.crypto.Mac mac = javax.crypto.Mac.getInstance(k);
                mac.init(new javax.crypto.spec.SecretKeySpec(unhex(f[1]), k));
                byte[] data = unhex(f[2]);
                mac.update(data, 0, data.length / 3);
                mac.update(data, data.length / 3, data.length - data.length / 3);
                System.out.println(hex(mac.doFinal()));
            } else if (k.equals("rc4")) {
                RC4Engine e = new RC4Engine();
                e.init(unhex(f[1]));
                byte[] data = unhex(f[2]);
                byte[] out = new byte[data.length];
                // In two calls, so that the indices carry over between them.
                int half = data.length / 2;
                e.processBytes(data, 0, half, out, 0);
                e.processBytes(data, half, data.length - half, out, half);
                System.out.println(hex(out));
            }
        }
    }
}
