import java.io.*;

// PrintStream on the standard streams and on a file: every printed kind, autoflush,
// surrogates, and the error flag.
public class PrintStreams {
    public static void main(String[] args) throws IOException {
        System.out.print("int ");
        System.out.println(-2147483648);
        System.out.print("long ");
        System.out.println(9007199254740993L);
        System.out.print('c');
        System.out.println('!');
        System.out.print(true);
        System.out.println(false);
        System.out.println(new char[] {'a', 'r', 'r'});
        System.out.println((String) null);
        System.out.println((Object) null);
        System.out.println(new StringBuilder("builder"));
        System.out.println();
        System.out.print("two\nlines\n");
        System.out.append('x').append("yz").println();
        System.out.write('w');
        System.out.write('\n');
        System.out.write(new byte[] {'b', 'y', 't', 'e', 's', '\n'}, 0, 6);
        System.err.println("error stream");

        PrintStream file = new PrintStream(new FileOutputStream("printed.txt"), true, "UTF-8");
        file.print("a\u00e9");
        file.println("\ud83d\ude00");
        file.println("lone \ud800 surrogate");
        file.println(123L);
        System.out.println("file error " + file.checkError());
        file.close();
        FileInputStream in = new FileInputStream("printed.txt");
        StringBuilder b = new StringBuilder();
        int c;
        while ((c = in.read()) != -1) {
            if (b.length() > 0) {
                b.append(' ');
            }
            b.append(c);
        }
        in.close();
        System.out.println(b.toString());
        PrintStream latin = new PrintStream(new FileOutputStream("latin.txt"), false, "ISO-8859-1");
        latin.print("a\u00e9\u20ac\ud83d\ude00!");
        latin.close();
        in = new FileInputStream("latin.txt");
        b = new StringBuilder();
        while ((c = in.read()) != -1) {
            if (b.length() > 0) {
                b.append(' ');
            }
            b.append(c);
        }
        in.close();
        System.out.println(b.toString());

        PrintStream buffered = new PrintStream(new BufferedOutputStream(new FileOutputStream("buffered.txt")), false);
        buffered.println("held in the buffer");
        FileInputStream check = new FileInputStream("buffered.txt");
        System.out.println("before flush " + check.available());
        buffered.flush();
        System.out.println("after flush " + check.available());
        check.close();
        buffered.close();
        buffered.println("after close");
        System.out.println("closed error " + buffered.checkError());
    }
}
