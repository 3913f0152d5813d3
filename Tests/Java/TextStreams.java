import java.io.*;
import java.util.*;

// The character streams of java.io against the host: string and char-array readers and
// writers (marks, skips both ways, bounds, closed streams), line counting readers and the
// old byte counter, push back, filters, sequences of byte streams, the old string byte
// stream, Appendable on every writer, printStackTrace into each kind of sink.
public class TextStreams {
    static String readAll(Reader r) throws IOException {
        StringBuilder b = new StringBuilder();
        int c;
        while ((c = r.read()) != -1) {
            b.append(c == '\n' ? "\\n" : c == '\r' ? "\\r" : String.valueOf((char) c));
        }
        return b.toString();
    }

    static String failure(Exception e) {
        return e.getClass().getName() + (e.getMessage() == null ? "" : ": " + e.getMessage());
    }

    static void stringReader() throws IOException {
        StringReader r = new StringReader("abcdefghij");
        char[] buf = new char[4];
        System.out.println("read " + r.read() + " " + r.read(buf, 1, 3) + " " + new String(buf, 1, 3));
        System.out.println("skip " + r.skip(2) + " back " + r.skip(-3) + " far back " + r.skip(-100) + " then "
                + (char) r.read());
        r.mark(0);
        System.out.println("skip " + r.skip(100) + " at end " + r.skip(5) + " " + r.read() + " " + r.read(buf, 0, 2)
                + " ready " + r.ready());
        r.reset();
        System.out.println("reset to " + (char) r.read() + ", empty read " + r.read(buf, 0, 0));
        try {
            r.read(buf, 3, 2);
        } catch (IndexOutOfBoundsException e) {
            System.out.println("bounds " + e.getClass().getName());
        }
        try {
            r.mark(-1);
        } catch (IllegalArgumentException e) {
            System.out.println(failure(e));
        }
        r.close();
        for (int i = 0; i < 3; i++) {
            try {
                if (i == 0) {
                    r.read();
                } else if (i == 1) {
                    r.ready();
                } else {
                    r.reset();
                }
            } catch (IOException e) {
                System.out.println("closed: " + failure(e));
            }
        }
        r.close();
    }

    static void stringWriter() throws IOException {
        StringWriter w = new StringWriter(2);
        w.write('a');
        w.write("bcdef", 1, 3);
        w.write(new char[] {'x', 'y', 'z'}, 1, 2);
        w.append("123456", 2, 4).append('!').append(null).append(null, 1, 3);
        w.close();
        w.write("after close");
        w.flush();
        System.out.println(w + " " + w.getBuffer().length());
        try {
            new StringWriter(-1);
        } catch (IllegalArgumentException e) {
            System.out.println(failure(e));
        }
        try {
            w.write(new char[2], 1, 2);
        } catch (IndexOutOfBoundsException e) {
            System.out.println("bounds " + e.getClass().getName());
        }
        Appendable a = new StringWriter();
        a.append("app").append('e').append("endable", 3, 7);
        System.out.println(a);
    }

    static void charArrays() throws IOException {
        char[] text = "0123456789".toCharArray();
        CharArrayReader r = new CharArrayReader(text, 2, 5);
        System.out.println((char) r.read() + " skip " + r.skip(2) + " " + (char) r.read() + " ready " + r.ready());
        r.mark(1);
        System.out.println("skip " + r.skip(10) + " " + r.read() + " ready " + r.ready() + " skip " + r.skip(-1));
        r.reset();
        System.out.println("reset " + (char) r.read());
        System.out.println("past end " + readAll(new CharArrayReader(text, 8, 100)));
        try {
            new CharArrayReader(text, 11, 1);
        } catch (IllegalArgumentException e) {
            System.out.println(failure(e));
        }
        r.close();
        try {
            r.read();
        } catch (IOException e) {
            System.out.println("closed: " + failure(e));
        }

        CharArrayWriter w = new CharArrayWriter(1);
        w.write("hello", 1, 3);
        w.write('!');
        w.write(text, 0, 3);
        w.append("xyz").append("abc", 1, 2).append('$');
        System.out.println(w + " size " + w.size() + " " + new String(w.toCharArray()));
        StringWriter sink = new StringWriter();
        w.writeTo(sink);
        w.reset();
        w.write("new");
        System.out.println(sink + " then " + w + " " + w.size());
        try {
            new CharArrayWriter(-5);
        } catch (IllegalArgumentException e) {
            System.out.println(failure(e));
        }
    }

    static void lineNumbers() throws IOException {
        String text = "one\ntwo\r\nthree\rfour\r\rfive\n\nsix";
        LineNumberReader a = new LineNumberReader(new StringReader(text));
        String line;
        StringBuilder b = new StringBuilder();
        while ((line = a.readLine()) != null) {
            b.append(a.getLineNumber()).append(':').append(line).append(' ');
        }
        System.out.println("lines " + b + "end " + a.getLineNumber());

        LineNumberReader c = new LineNumberReader(new StringReader(text + "\n"), 3);
        c.setLineNumber(100);
        System.out.println("chars " + readAll(c) + " line " + c.getLineNumber());

        LineNumberReader d = new LineNumberReader(new StringReader(text));
        char[] buf = new char[5];
        int n;
        b.setLength(0);
        while ((n = d.read(buf, 0, buf.length)) != -1) {
            b.append(n).append('@').append(d.getLineNumber()).append(' ');
        }
        System.out.println("blocks " + b);

        LineNumberReader e = new LineNumberReader(new StringReader(text));
        System.out.println((char) e.read() + " skip " + e.skip(6) + " line " + e.getLineNumber());
        e.mark(50);
        System.out.println(e.readLine() + " " + e.readLine() + " line " + e.getLineNumber());
        e.reset();
        System.out.println("reset line " + e.getLineNumber() + " " + e.readLine());
        LineNumberReader f = new LineNumberReader(new StringReader("a\r\nb"));
        System.out.println((char) f.read() + " " + f.read() + " " + f.readLine() + " " + f.getLineNumber());

        @SuppressWarnings("deprecation")
        LineNumberInputStream in = new LineNumberInputStream(new ByteArrayInputStream(text.getBytes()));
        b.setLength(0);
        int ch;
        while ((ch = in.read()) != -1) {
            b.append(ch == '\n' ? "|" : String.valueOf((char) ch));
        }
        System.out.println("bytes " + b + " line " + in.getLineNumber());
        @SuppressWarnings("deprecation")
        LineNumberInputStream in2 = new LineNumberInputStream(new ByteArrayInputStream("ab\r\ncd".getBytes()));
        byte[] bytes = new byte[10];
        System.out.println("block " + in2.read(bytes, 0, 10) + " line " + in2.getLineNumber() + " skip "
                + in2.skip(3));
    }

    static void pushback() throws IOException {
        PushbackReader r = new PushbackReader(new StringReader("world"), 3);
        char[] buf = new char[8];
        r.unread("hi".toCharArray());
        r.unread(' ');
        try {
            r.unread('x');
        } catch (IOException e) {
            System.out.println(failure(e));
        }
        System.out.println((char) r.read() + " " + r.read(buf, 0, 8) + " " + new String(buf, 0, 6) + " ready "
                + r.ready() + " mark " + r.markSupported());
        r.unread('d');
        System.out.println("skip " + r.skip(3) + " " + r.read());
        try {
            r.reset();
        } catch (IOException e) {
            System.out.println(failure(e));
        }
        r.close();
        try {
            r.read();
        } catch (IOException e) {
            System.out.println("closed: " + failure(e));
        }
    }

    static void filters() throws IOException {
        Reader upper = new FilterReader(new StringReader("filtered text")) {
            public int read() throws IOException {
                int c = super.read();
                return c == -1 ? c : Character.toUpperCase((char) c);
            }
        };
        System.out.println(readAll(upper) + " mark " + upper.markSupported());
        StringWriter sink = new StringWriter();
        Writer doubling = new FilterWriter(sink) {
            public void write(int c) throws IOException {
                out.write(c);
                out.write(c);
            }
        };
        doubling.write('a');
        doubling.write("bc");
        doubling.append('d');
        doubling.flush();
        doubling.close();
        System.out.println(sink);
    }

    static void sequences() throws IOException {
        Vector<InputStream> parts = new Vector<InputStream>();
        parts.add(new ByteArrayInputStream("first ".getBytes()));
        parts.add(new ByteArrayInputStream(new byte[0]));
        parts.add(new ByteArrayInputStream("second ".getBytes()));
        parts.add(new ByteArrayInputStream("third".getBytes()));
        SequenceInputStream s = new SequenceInputStream(parts.elements());
        byte[] buf = new byte[100];
        StringBuilder b = new StringBuilder();
        int n;
        while ((n = s.read(buf, 0, 100)) != -1) {
            b.append(n).append(':').append(new String(buf, 0, n)).append(' ');
        }
        System.out.println(b + "available " + s.available());
        SequenceInputStream pair = new SequenceInputStream(new ByteArrayInputStream("ab".getBytes()),
                new ByteArrayInputStream("cd".getBytes()));
        System.out.println((char) pair.read() + " available " + pair.available() + " " + pair.read(buf, 0, 0));
        pair.close();
        System.out.println("after close " + pair.read());

        @SuppressWarnings("deprecation")
        StringBufferInputStream old = new StringBufferInputStream("A\u0141\u00ff");
        System.out.println(old.available() + " " + old.read() + " " + old.read() + " " + old.skip(5) + " " + old.read());
        old.reset();
        System.out.println(old.read(buf, 0, 10) + " " + buf[1]);
    }

    static void appendables() throws IOException {
        StringWriter sw = new StringWriter();
        PrintWriter pw = new PrintWriter(sw);
        pw.append("print").append("writer!", 6, 7).append('?').append(null, 0, 2);
        pw.flush();
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        PrintStream ps = new PrintStream(bytes, true);
        Appendable a = ps;
        a.append("stream").append("xyz", 0, 1).append('.');
        CharArrayWriter caw = new CharArrayWriter();
        Writer w = caw;
        w.append("abc", 1, 3);
        System.out.println(sw + " " + bytes + " " + caw + " " + bytes.toString("UTF-8") + " " + bytes.toString(0));
        StringBuilder sb = new StringBuilder();
        ((Appendable) sb).append("sb", 0, 1);
        System.out.println(sb);
    }

    static void stackTraces() {
        Exception inner = new IllegalStateException("inner");
        Exception outer = new RuntimeException("outer", inner);
        StringWriter sw = new StringWriter();
        outer.printStackTrace(new PrintWriter(sw));
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        outer.printStackTrace(new PrintStream(bytes));
        System.out.println("writer and stream agree: " + sw.toString().equals(bytes.toString()));
        String[] lines = sw.toString().split("\n");
        System.out.println(lines[0] + " / " + lines[1].trim() + " / " + lines.length);
        boolean causeShown = false;
        for (String l : lines) {
            causeShown |= l.equals("Caused by: java.lang.IllegalStateException: inner");
        }
        System.out.println("cause shown: " + causeShown);
        Throwable bare = new Throwable();
        StringWriter one = new StringWriter();
        bare.printStackTrace(new PrintWriter(one, true));
        System.out.println(one.toString().split("\n")[0]);
    }

    public static void main(String[] args) throws IOException {
        stringReader();
        stringWriter();
        charArrays();
        lineNumbers();
        pushback();
        filters();
        sequences();
        appendables();
        stackTraces();
        System.out.println(new IOError(new EOFException("eof")).getMessage());
        System.out.println(new WriteAbortedException("aborted", new NotActiveException("na")).getMessage());
        System.out.println(new CharConversionException("cc").getMessage() + " "
                + new StreamCorruptedException("sc").getMessage());
    }
}
