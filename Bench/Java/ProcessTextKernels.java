import java.io.ByteArrayInputStream;
import java.io.InputStreamReader;
import java.io.Reader;

/**
 * Class-library kernels of child processes and text decoding, run through Kernels:
 * spawntrue starts and reaps /bin/true again and again; utf8decode decodes UTF-8 text of
 * mixed one- to four-byte characters by String and by InputStreamReader.
 */
public class ProcessTextKernels {
    static long spawnTrue(int count) throws Exception {
        long sum = 0;
        for (int i = 0; i < count; i++) {
            Process p = Runtime.getRuntime().exec(new String[] {"/bin/true"});
            p.getOutputStream().close();
            p.getInputStream().close();
            p.getErrorStream().close();
            sum += p.waitFor() + 1;
        }
        return sum;
    }

    static long utf8Decode(int size) throws Exception {
        StringBuilder text = new StringBuilder();
        for (int i = 0; text.length() < 1 << 16; i++) {
            text.append("plain words ").append((char) ('a' + i % 26)).append(' ');
            text.append("caf\u00e9 \u00fcber ").append("\u20ac\u4e2d\u6587 ").append("\ud83d\ude00 ");
        }
        byte[] piece = text.toString().getBytes("UTF-8");
        byte[] bytes = new byte[size / piece.length * piece.length];
        for (int at = 0; at < bytes.length; at += piece.length) {
            System.arraycopy(piece, 0, bytes, at, piece.length);
        }
        String decoded = new String(bytes, "UTF-8");
        long sum = decoded.length();
        for (int i = 0; i < decoded.length(); i += 97) {
            sum += decoded.charAt(i);
        }
        Reader reader = new InputStreamReader(new ByteArrayInputStream(bytes), "UTF-8");
        char[] buffer = new char[8192];
        int n;
        while ((n = reader.read(buffer)) > 0) {
            for (int i = 0; i < n; i++) {
                sum += buffer[i];
            }
        }
        return sum;
    }
}
