import java.io.*;

// Character streams over files: writers with their buffers and encodings, lines ended in
// every way, decoding of UTF-8 and ISO-8859-1, and PrintWriter's error flag.
public class ReadersWriters {
    static String codes(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            if (i > 0) {
                b.append(' ');
            }
            b.append((int) s.charAt(i));
        }
        return b.toString();
    }

    static String bytes(String file) throws IOException {
        FileInputStream in = new FileInputStream(file);
        StringBuilder b = new StringBuilder();
        int c;
        while ((c = in.read()) != -1) {
            if (b.length() > 0) {
                b.append(' ');
            }
            b.append(c);
        }
        in.close();
        return b.toString();
    }

    public static void main(String[] args) throws IOException {
        BufferedWriter w = new BufferedWriter(new FileWriter("lines.txt"), 5);
        w.write("first line");
        w.newLine();
        w.write("second\r\nthird\rfourth\n\nlast without end");
        w.close();
        BufferedReader r = new BufferedReader(new FileReader("lines.txt"), 4);
        String line;
        int count = 0;
        while ((line = r.readLine()) != null) {
            System.out.println(++count + " [" + line + "]");
        }
        System.out.println("after end " + r.readLine());
        r.close();

        FileWriter append = new FileWriter("lines.txt", true);
        append.write("+more");
        append.append('!').append("?");
        append.close();
        r = new BufferedReader(new FileReader(new File("lines.txt")));
        r.skip(6);
        System.out.println("read " + (char) r.read());
        r.mark(100);
        System.out.println("line [" + r.readLine() + "]");
        r.reset();
        System.out.println("again [" + r.readLine() + "]");
        char[] chars = new char[100];
        int n = r.read(chars, 0, 100);
        System.out.println("chars " + n);
        System.out.println("ready " + r.ready());
        r.close();
        try {
            r.readLine();
        } catch (IOException e) {
            System.out.println("closed: " + e.getClass().getName());
        }

        String text = "A\u00e9\u20ac\ud83d\ude00z";
        OutputStreamWriter utf8 = new OutputStreamWriter(new FileOutputStream("utf8.txt"), "UTF-8");
        utf8.write(text);
        System.out.println("encoding " + utf8.getEncoding());
        utf8.close();
        System.out.println("utf8 bytes " + bytes("utf8.txt"));
        OutputStreamWriter latin = new OutputStreamWriter(new FileOutputStream("latin.txt"), "ISO-8859-1");
        latin.write(text);
        System.out.println("encoding " + latin.getEncoding());
        latin.close();
        System.out.println("latin bytes " + bytes("latin.txt"));

        InputStreamReader in = new InputStreamReader(new FileInputStream("utf8.txt"), "UTF-8");
        StringBuilder decoded = new StringBuilder();
        int c;
        while ((c = in.read()) != -1) {
            decoded.append((char) c);
        }
        in.close();
        System.out.println("utf8 decoded " + codes(decoded.toString()));
        in = new InputStreamReader(new FileInputStream("utf8.txt"), "ISO-8859-1");
        n = in.read(chars, 0, 100);
        in.close();
        System.out.println("as latin " + codes(new String(chars, 0, n)));

        FileOutputStream broken = new FileOutputStream("broken.txt");
        broken.write(new byte[] {'a', (byte) 0xc3, 'b', (byte) 0xff, (byte) 0xe2, (byte) 0x82});
        broken.close();
        in = new InputStreamReader(new FileInputStream("broken.txt"), "UTF-8");
        n = in.read(chars, 0, 100);
        int more = in.read(chars, n, 100 - n);
        if (more > 0) {
            n += more;
        }
        in.close();
        System.out.println("malformed " + codes(new String(chars, 0, n)));

        try {
            new InputStreamReader(new FileInputStream("utf8.txt"), "NO-SUCH-CHARSET");
        } catch (UnsupportedEncodingException e) {
            System.out.println("unknown charset: " + e.getClass().getName() + " " + e.getMessage());
        }

        PrintWriter p = new PrintWriter(new FileWriter("print.txt"));
        p.print("x=");
        p.print(42);
        p.print(' ');
        p.print(true);
        p.print(' ');
        p.print(-7L);
        p.println();
        p.println("line");
        p.println(new char[] {'c', 'h'});
        p.println((Object) null);
        p.write("written", 1, 3);
        p.println(12);
        System.out.println("error " + p.checkError());
        p.close();
        p.println("after close");
        System.out.println("error after close " + p.checkError());
        r = new BufferedReader(new FileReader("print.txt"));
        while ((line = r.readLine()) != null) {
            System.out.println("print.txt [" + line + "]");
        }
        r.close();

        PrintWriter console = new PrintWriter(System.out, true);
        console.println("through PrintWriter on System.out");
    }
}
