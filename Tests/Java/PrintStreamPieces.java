import java.io.ByteArrayOutputStream;
import java.io.PrintStream;

/**
 * PrintStream encodes long text a piece at a time: characters of every UTF-8 length and
 * surrogate pairs land on each side of the piece boundaries, and lone surrogates become '?'.
 */
public class PrintStreamPieces {
    public static void main(String[] args) throws Exception {
        String[] units = { "a", "\u00e9", "\u20ac", "\ud83d\ude00", "\ud800", "\udc00x" };
        for (int shift = 0; shift < 5; shift++) {
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < shift; i++) {
                text.append('-');
            }
            for (int i = 0; text.length() < 700; i++) {
                text.append(units[i % units.length]).append(units[(i * 7 + shift) % units.length]);
            }
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            PrintStream out = new PrintStream(bytes, false, "UTF-8");
            out.println(text);
            out.print(text.toString());
            out.println();
            out.println("");
            out.flush();
            byte[] b = bytes.toByteArray();
            long sum = 0;
            for (int i = 0; i < b.length; i++) {
                sum = sum * 31 + (b[i] & 0xff);
            }
            System.out.println("shift " + shift + ": " + text.length() + " chars, " + b.length + " bytes, sum " + sum);
        }
    }
}
