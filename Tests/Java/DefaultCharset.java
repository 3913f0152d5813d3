import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.InputStreamReader;
import java.io.OutputStreamWriter;
import java.io.PrintStream;
import java.io.PrintWriter;
import java.nio.charset.Charset;

// The charset file.encoding names (ISO-8859-1 here) is the one every default takes:
// String's byte constructors and getBytes, the readers and writers, and PrintStream.
public class DefaultCharset {
    static String hex(byte[] bytes) {
        StringBuilder s = new StringBuilder();
        for (byte b : bytes) {
            s.append(Integer.toHexString((b & 0xff) | 0x100).substring(1));
        }
        return s.toString();
    }

    static String units(String text) {
        StringBuilder s = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            s.append(Integer.toHexString(text.charAt(i) | 0x10000).substring(1)).append(' ');
        }
        return s.toString().trim();
    }

    public static void main(String[] args) throws Exception {
        System.out.println("default: " + Charset.defaultCharset().name());
        byte[] latin = {0x41, (byte) 0xe9, (byte) 0xff, (byte) 0xc3, (byte) 0xa9};
        System.out.println("String(byte[]): " + units(new String(latin)));
        System.out.println("String(byte[], 1, 3): " + units(new String(latin, 1, 3)));
        System.out.println("getBytes(): " + hex("A\u00e9\u20ac\ud83d\ude00".getBytes()));
        InputStreamReader reader = new InputStreamReader(new ByteArrayInputStream(latin));
        StringBuilder read = new StringBuilder();
        int c;
        while ((c = reader.read()) >= 0) {
            read.append((char) c);
        }
        System.out.println("reader: " + units(read.toString()));
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        OutputStreamWriter writer = new OutputStreamWriter(bytes);
        writer.write("\u00e9\u0100");
        writer.close();
        System.out.println("writer: " + hex(bytes.toByteArray()));
        bytes.reset();
        PrintStream print = new PrintStream(bytes);
        print.print("\u00e9\u20ac");
        print.flush();
        System.out.println("PrintStream: " + hex(bytes.toByteArray()));
        bytes.reset();
        PrintWriter printWriter = new PrintWriter(bytes);
        printWriter.print("\u00e9\u20ac");
        printWriter.flush();
        System.out.println("PrintWriter: " + hex(bytes.toByteArray()));
    }
}
