import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.PrintStream;
import java.io.PrintWriter;
import java.io.UnsupportedEncodingException;
import java.io.Writer;
import java.util.Formatter;
import java.util.FormatterClosedException;
import java.util.Locale;

/**
 * Where a Formatter writes: string builders, writers, an Appendable that fails, files and
 * byte streams in each charset the writers know, PrintStream and PrintWriter printf and
 * format (with PrintWriter's autoflush), and what a closed Formatter does.
 */
public class FormatDestinations {
    /**
     * A writer that records what it is given and when it is flushed or closed (how the
     * text is cut into calls is left open).
     */
    static final class RecordingWriter extends Writer {
        final StringBuilder log = new StringBuilder();

        public void write(char[] buffer, int offset, int length) {
            log.append(buffer, offset, length);
        }

        public void flush() {
            log.append("[flush]");
        }

        public void close() {
            log.append("[close]");
        }
    }

    /** An Appendable that takes limit characters and then fails. */
    static final class FailingAppendable implements Appendable {
        final StringBuilder taken = new StringBuilder();
        final int limit;

        FailingAppendable(int limit) {
            this.limit = limit;
        }

        public Appendable append(CharSequence csq) throws IOException {
            return append(csq, 0, csq.length());
        }

        public Appendable append(CharSequence csq, int start, int end) throws IOException {
            for (int i = start; i < end; i++) {
                append(csq.charAt(i));
            }
            return this;
        }

        public Appendable append(char c) throws IOException {
            if (taken.length() >= limit) {
                throw new IOException("full after " + limit);
            }
            taken.append(c);
            return this;
        }
    }

    static String bytes(byte[] data) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < data.length; i++) {
            int b = data[i] & 0xff;
            if (b >= 32 && b < 127) {
                out.append((char) b);
            } else {
                out.append('{').append(Integer.toHexString(b)).append('}');
            }
        }
        return out.toString();
    }

    static String read(File file) throws IOException {
        FileInputStream in = new FileInputStream(file);
        ByteArrayOutputStream data = new ByteArrayOutputStream();
        byte[] buffer = new byte[256];
        int n;
        while ((n = in.read(buffer)) > 0) {
            data.write(buffer, 0, n);
        }
        in.close();
        return bytes(data.toByteArray());
    }

    static void closedCall(String name, Runnable call) {
        try {
            call.run();
            System.out.println(name + ": returned");
        } catch (FormatterClosedException e) {
            System.out.println(name + ": " + e.getClass().getName());
        }
    }

    public static void main(String[] args) throws IOException {
        System.out.println("-- builders and writers");
        StringBuilder builder = new StringBuilder("kept:");
        Formatter onBuilder = new Formatter(builder);
        onBuilder.format("%s=%d;", "a", Integer.valueOf(1)).format("%s=%d;", "b", Integer.valueOf(2));
        System.out.println(builder + " | " + onBuilder + " | same " + (onBuilder.out() == builder));
        System.out.println(new Formatter().out().getClass().getName() + " " + new Formatter((Appendable) null).out().getClass().getName());
        StringBuffer buffer = new StringBuffer();
        new Formatter(buffer).format("%08.3f|%-6s|", Double.valueOf(-3.14159), "buf");
        System.out.println(buffer);
        RecordingWriter writer = new RecordingWriter();
        Formatter onWriter = new Formatter(writer);
        onWriter.format("x%sy%5dz", "-", Integer.valueOf(42));
        onWriter.flush();
        onWriter.close();
        onWriter.close();
        System.out.println(writer.log);

        System.out.println("-- a destination that fails");
        FailingAppendable failing = new FailingAppendable(6);
        Formatter onFailing = new Formatter(failing);
        onFailing.format("%s and %s", "first", "second");
        System.out.println("taken [" + failing.taken + "] exception " + onFailing.ioException().getMessage());
        System.out.println("format still returns: " + (onFailing.format("more") == onFailing));
        Formatter fine = new Formatter(new StringBuilder());
        fine.format("%s", "ok");
        System.out.println("no exception: " + fine.ioException());

        System.out.println("-- closed");
        final Formatter closed = new Formatter(new StringBuilder("text"));
        closed.close();
        closedCall("format", new Runnable() {
            public void run() {
                closed.format("x");
            }
        });
        closedCall("format(Locale)", new Runnable() {
            public void run() {
                closed.format(Locale.US, "x");
            }
        });
        closedCall("toString", new Runnable() {
            public void run() {
                closed.toString();
            }
        });
        closedCall("out", new Runnable() {
            public void run() {
                closed.out();
            }
        });
        closedCall("locale", new Runnable() {
            public void run() {
                closed.locale();
            }
        });
        closedCall("flush", new Runnable() {
            public void run() {
                closed.flush();
            }
        });
        closedCall("close", new Runnable() {
            public void run() {
                closed.close();
            }
        });
        System.out.println("ioException after close: " + closed.ioException());

        System.out.println("-- files");
        File folder = new File(System.getProperty("java.io.tmpdir"));
        File file = File.createTempFile("format", ".txt", folder);
        Formatter onFile = new Formatter(file);
        // The default charset depends on the host's locale: ASCII only here.
        onFile.format("%s %d%n%.2f %c", "plain", Integer.valueOf(7), Double.valueOf(2.5), Character.valueOf('z'));
        System.out.println("before flush: " + file.length());
        onFile.flush();
        System.out.println("after flush: " + read(file));
        onFile.close();
        String[] charsets = {"UTF-8", "ISO-8859-1", "US-ASCII", "utf8", "latin1"};
        for (int i = 0; i < charsets.length; i++) {
            Formatter named = new Formatter(file.getPath(), charsets[i]);
            named.format("%s:%c%c", charsets[i], Character.valueOf('\u00e9'), Integer.valueOf(0x20ac));
            named.close();
            System.out.println(charsets[i] + " " + read(file));
        }
        Formatter withLocale = new Formatter(file, "UTF-8", Locale.ROOT);
        withLocale.format("%,d", Integer.valueOf(1234567));
        System.out.println("locale " + withLocale.locale() + "|" + " ioException " + withLocale.ioException());
        withLocale.close();
        System.out.println(read(file));
        File notMade = new File(folder, file.getName() + ".absent");
        try {
            new Formatter(notMade, "no-such-charset");
        } catch (UnsupportedEncodingException e) {
            System.out.println("UnsupportedEncodingException " + e.getMessage() + ", file made " + notMade.exists());
        }
        try {
            new Formatter(new File(notMade, "inside.txt"));
        } catch (FileNotFoundException e) {
            System.out.println("FileNotFoundException");
        }
        try {
            new Formatter(file.getPath(), (String) null);
        } catch (NullPointerException e) {
            System.out.println("null charset: NullPointerException");
        }
        System.out.println("deleted " + file.delete());

        System.out.println("-- byte streams");
        ByteArrayOutputStream stream = new ByteArrayOutputStream();
        Formatter onStream = new Formatter(stream, "ISO-8859-1", Locale.US);
        onStream.format("%S %x", "\u00e9t\u00e9", Integer.valueOf(255));
        System.out.println("before flush " + stream.size());
        onStream.flush();
        System.out.println(bytes(stream.toByteArray()));
        ByteArrayOutputStream ascii = new ByteArrayOutputStream();
        Formatter defaultCharset = new Formatter(ascii);
        defaultCharset.format("%s|%-4s|", "abc", "d");
        defaultCharset.close();
        System.out.println(bytes(ascii.toByteArray()));
        try {
            new Formatter(stream, "no-such-charset");
        } catch (UnsupportedEncodingException e) {
            System.out.println("UnsupportedEncodingException " + e.getMessage());
        }
        try {
            new Formatter((PrintStream) null);
        } catch (NullPointerException e) {
            System.out.println("null PrintStream: NullPointerException");
        }

        System.out.println("-- PrintStream");
        Formatter onOut = new Formatter(System.out);
        onOut.format("through a Formatter: %d%n", Integer.valueOf(1));
        onOut.flush();
        PrintStream printed = System.out.printf("printf %s %5.1f|%n", "x", Double.valueOf(2.25));
        System.out.println("returns System.out: " + (printed == System.out));
        System.out.printf(Locale.ROOT, "printf(Locale) %,d%n", Integer.valueOf(1000000));
        System.out.format("format %b%n", Boolean.FALSE);
        System.out.format(Locale.US, "format(Locale) %08.2e%n", Double.valueOf(12345.678));
        ByteArrayOutputStream captured = new ByteArrayOutputStream();
        PrintStream capture = new PrintStream(captured, false, "UTF-8");
        capture.printf("%s|%c", "caf\u00e9", Integer.valueOf(0x1F600)).format("|%d", Integer.valueOf(3));
        capture.flush();
        System.out.println(bytes(captured.toByteArray()));
        try {
            System.out.printf("%d%n", "not a number");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getClass().getName() + ": " + e.getMessage());
        }

        System.out.println("-- PrintWriter");
        RecordingWriter plain = new RecordingWriter();
        PrintWriter noFlush = new PrintWriter(plain);
        PrintWriter same = noFlush.printf("%s-%d", "a", Integer.valueOf(1));
        noFlush.format(Locale.ROOT, "|%,d", Integer.valueOf(12345));
        System.out.println("returns itself " + (same == noFlush) + ": " + plain.log);
        RecordingWriter flushed = new RecordingWriter();
        PrintWriter autoFlush = new PrintWriter(flushed, true);
        autoFlush.printf("%s", "one");
        autoFlush.format("%s%n", "two");
        autoFlush.printf(Locale.US, "%.1f", Double.valueOf(0.25));
        autoFlush.print("no flush for print");
        System.out.println(flushed.log);
        autoFlush.close();
        autoFlush.printf("after close %s", "x");
        System.out.println("error after close " + autoFlush.checkError() + ": " + flushed.log);
    }
}
