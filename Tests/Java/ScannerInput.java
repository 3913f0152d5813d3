import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.InputMismatchException;
import java.util.Locale;
import java.util.NoSuchElementException;
import java.util.Scanner;
import java.util.regex.MatchResult;

/**
 * java.util.Scanner against the host JDK: tokens, numbers in the English locale's syntax,
 * lines, patterns, finds and skips over mixed input; stream sources read in small pieces
 * (tokens that straddle the pieces, a line separator split between them); a file source;
 * and the exceptions.
 */
public class ScannerInput {
    /** A stream that hands out at most a few bytes per read, so the scanner must read on. */
    static final class Trickle extends InputStream {
        private final byte[] data;
        private final int piece;
        private int at;
        int reads;

        Trickle(String text, int piece) {
            this.data = text.getBytes();
            this.piece = piece;
        }

        public int read() {
            return at < data.length ? data[at++] & 0xff : -1;
        }

        public int read(byte[] b, int off, int len) {
            reads++;
            if (at >= data.length) {
                return -1;
            }
            int n = Math.min(Math.min(len, piece), data.length - at);
            System.arraycopy(data, at, b, off, n);
            at += n;
            return n;
        }

        public int available() {
            return 0;
        }
    }

    interface Step {
        Object run(Scanner s);
    }

    static void attempt(String label, Scanner s, Step step) {
        try {
            System.out.println(label + ": " + step.run(s));
        } catch (InputMismatchException e) {
            System.out.println(label + ": InputMismatchException");
        } catch (NoSuchElementException e) {
            System.out.println(label + ": NoSuchElementException " + e.getMessage());
        } catch (RuntimeException e) {
            System.out.println(label + ": " + e.getClass().getName() + " " + e.getMessage());
        }
    }

    static String escape(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            b.append(c < 0x7f ? String.valueOf(c) : "\\u" + Integer.toHexString(c));
        }
        return b.toString();
    }

    static String types(Scanner s) {
        StringBuilder b = new StringBuilder();
        while (s.hasNext()) {
            b.append(s.hasNextInt() ? 'i' : '-').append(s.hasNextLong() ? 'l' : '-').append(s.hasNextShort() ? 's' : '-')
                .append(s.hasNextByte() ? 'b' : '-').append(s.hasNextDouble() ? 'd' : '-').append(s.hasNextFloat() ? 'f' : '-')
                .append(s.hasNextBoolean() ? 'z' : '-').append(s.hasNextBigInteger() ? 'g' : '-')
                .append(s.hasNextBigDecimal() ? 'D' : '-')
                .append(s.hasNextInt(16) ? 'x' : '-').append(' ').append(escape(s.next())).append('\n');
        }
        return b.toString();
    }

    static void tokens() {
        Scanner s = new Scanner("  alpha beta\tgamma\n\ndelta  ");
        StringBuilder b = new StringBuilder();
        while (s.hasNext()) {
            b.append('<').append(s.next()).append('>');
        }
        System.out.println("tokens " + b);
        attempt("next at the end", s, new Step() {
            public Object run(Scanner t) { return t.next(); }
        });
        s = new Scanner("a,b,,c").useDelimiter(",");
        b = new StringBuilder();
        while (s.hasNext()) {
            b.append('<').append(s.next()).append('>');
        }
        System.out.println("comma tokens " + b + " delimiter " + s.delimiter());
        s = new Scanner("1 fish 2 fish red fish blue fish").useDelimiter("\\s*fish\\s*");
        System.out.println(s.nextInt() + " " + s.nextInt() + " " + s.next() + " " + s.next() + " " + s.hasNext());
        s = new Scanner("key=value; other = 2");
        s.useDelimiter("\\s*[=;]\\s*");
        System.out.println(s.next() + "|" + s.next() + "|" + s.next() + "|" + s.nextInt());
        s = new Scanner("abc 123 x9");
        System.out.println(s.hasNext("[a-z]+") + " " + s.next("[a-z]+") + " " + s.hasNext("[a-z]+") + " " + s.next("\\d+")
            + " " + s.hasNext("x\\d") + " " + s.next());
        attempt("next(pattern) that does not match", new Scanner("abc"), new Step() {
            public Object run(Scanner t) { return t.next("\\d+") + " then " + t.next(); }
        });
    }

    static void numbers() {
        System.out.print(types(new Scanner("12 -7 +5 1,234 1,234,567 1,23 127 128 -129 32767 40000 2147483648 "
            + "9223372036854775807 9223372036854775808 00012 ff FF 0x10 1_0 \u0661\u0662\u0663 \u0968\u0969 "
            + "3.5 -2.25 .5 1. 1,234.5 1e3 2.5E-3 -1.5e+2 NaN Infinity -Infinity 1e 1.2.3 "
            + "true FALSE True yes").useLocale(Locale.US)));
        Scanner s = new Scanner("12 1,000 -3 \u0664\u0662 3.25 1,500.75 -0.5 1e2 NaN -Infinity true false").useLocale(Locale.ENGLISH);
        System.out.println(s.nextInt() + " " + s.nextLong() + " " + s.nextShort() + " " + s.nextByte() + " " + s.nextDouble()
            + " " + s.nextFloat() + " " + s.nextDouble() + " " + s.nextDouble() + " " + s.nextDouble() + " " + s.nextDouble()
            + " " + s.nextBoolean() + " " + s.nextBoolean());
        s = new Scanner("ff 777 -1010 zz 12").useLocale(Locale.ROOT);
        System.out.println(s.nextInt(16) + " " + s.nextInt(8) + " " + s.nextInt(2) + " " + s.nextLong(36) + " " + s.nextInt());
        s = new Scanner("10 10").useRadix(16).useLocale(Locale.US);
        System.out.println("radix " + s.radix() + ": " + s.nextInt() + " " + s.nextInt(10));
        attempt("useRadix(40)", s, new Step() {
            public Object run(Scanner t) { return t.useRadix(40); }
        });
        attempt("nextInt(1)", s, new Step() {
            public Object run(Scanner t) { return t.nextInt(1); }
        });
        s = new Scanner("123456789012345678901234567890 -98765432109876543210 7fffffffffffffffff").useLocale(Locale.US);
        for (int i = 0; i < 3; i++) {
            java.math.BigInteger big = i < 2 ? s.nextBigInteger() : s.nextBigInteger(16);
            System.out.println("big: signum " + big.signum() + " bits " + big.bitLength() + " low " + big.longValue());
        }
        // BigDecimal keeps every digit and the scale the token shows.
        s = new Scanner("0.1000000000000000000000000001 -1,234.500 .5 7. 2.5E-3 1e400 00012 \u0661.\u0662 "
            + "1e2147483648 NaN").useLocale(Locale.US);
        for (int i = 0; i < 8; i++) {
            java.math.BigDecimal big = s.nextBigDecimal();
            System.out.println("decimal: " + big + " scale " + big.scale());
        }
        attempt("hasNextBigDecimal of an exponent too large", s, new Step() {
            public Object run(Scanner t) { return Boolean.valueOf(t.hasNextBigDecimal()); }
        });
        attempt("nextBigDecimal of an exponent too large", s, new Step() {
            public Object run(Scanner t) { return t.nextBigDecimal(); }
        });
        attempt("nextBigDecimal of NaN", new Scanner("NaN 3"), new Step() {
            public Object run(Scanner t) { return t.nextBigDecimal(); }
        });
        s = new Scanner("abc 99999999999 5").useLocale(Locale.US);
        attempt("nextInt on a word", s, new Step() {
            public Object run(Scanner t) { return t.nextInt(); }
        });
        attempt("the word is still there", s, new Step() {
            public Object run(Scanner t) { return t.next(); }
        });
        attempt("nextInt out of range", s, new Step() {
            public Object run(Scanner t) { return t.nextInt(); }
        });
        attempt("still there as a long", s, new Step() {
            public Object run(Scanner t) { return t.nextLong(); }
        });
        attempt("nextByte", s, new Step() {
            public Object run(Scanner t) { return t.nextByte(); }
        });
        attempt("nextBoolean at the end", s, new Step() {
            public Object run(Scanner t) { return t.nextBoolean(); }
        });
        System.out.println("locale " + new Scanner("x").useLocale(Locale.UK).locale());
    }

    static void lines() {
        Scanner s = new Scanner("first line\nsecond\r\nthird\rfourth\u2028fifth\n\nlast");
        StringBuilder b = new StringBuilder();
        while (s.hasNextLine()) {
            b.append('[').append(s.nextLine()).append(']');
        }
        System.out.println("lines " + b);
        attempt("nextLine at the end", s, new Step() {
            public Object run(Scanner t) { return t.nextLine(); }
        });
        s = new Scanner("12 apples\n7 pears and more\n3");
        System.out.println(s.nextInt() + "|" + s.nextLine() + "|" + s.nextInt() + "|" + s.next() + "|" + s.nextLine() + "|"
            + s.hasNextLine() + "|" + s.nextLine() + "|" + s.hasNextLine());
        s = new Scanner("trailing\n");
        System.out.println(s.nextLine() + " " + s.hasNextLine() + " " + s.hasNext());
    }

    static void patterns() {
        Scanner s = new Scanner("name: Ada, age: 36 years\nname: Alan\nage: 41");
        System.out.println(s.findInLine("age: (\\d+)") + " " + s.match().group(1) + " " + s.next() + " " + s.findInLine("age")
            + " [" + s.nextLine() + "] " + s.findInLine("name: (\\w+)") + " " + s.match().group(1) + " " + s.findInLine("age")
            + " " + s.nextLine().length() + " " + s.findInLine("\\d+"));
        s = new Scanner("x1 y22 z333");
        System.out.println(s.findWithinHorizon("\\d+", 0) + " " + s.findWithinHorizon("z", 3) + " " + s.findWithinHorizon("z", 0)
            + " " + s.next());
        attempt("findWithinHorizon(-1)", s, new Step() {
            public Object run(Scanner t) { return t.findWithinHorizon("x", -1); }
        });
        s = new Scanner("   abc def");
        System.out.println("skip: " + s.skip("\\s*").next() + " " + s.skip(" d").next());
        attempt("skip that does not match", new Scanner("abc"), new Step() {
            public Object run(Scanner t) { return t.skip("x"); }
        });
        s = new Scanner("42 rest");
        s.nextInt();
        MatchResult r = s.match();
        System.out.println("match: " + r.group() + " " + r.start() + " " + r.end());
        attempt("match before anything", new Scanner("x"), new Step() {
            public Object run(Scanner t) { return t.match(); }
        });
        s = new Scanner("a-b c");
        System.out.println(s.hasNext("a-b") + " " + s.findInLine("-") + " " + s.next() + " " + s.next());
    }

    static void streams() throws IOException {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 300; i++) {
            text.append(i * 37).append(i % 7 == 0 ? "\r\n" : " ").append("word").append(i).append(i % 5 == 0 ? "\n" : "\t");
        }
        Trickle in = new Trickle(text.toString(), 7);
        Scanner s = new Scanner(in);
        long sum = 0;
        int words = 0;
        while (s.hasNext()) {
            if (s.hasNextInt()) {
                sum += s.nextInt();
            } else {
                s.next();
                words++;
            }
        }
        System.out.println("stream: sum " + sum + " words " + words + " read in pieces " + (in.reads > 10));
        Trickle lines = new Trickle("one\r\ntwo\rthree\n\nfour", 4);
        s = new Scanner(lines);
        StringBuilder b = new StringBuilder();
        while (s.hasNextLine()) {
            b.append('[').append(s.nextLine()).append(']');
        }
        System.out.println("stream lines " + b);
        // Only what the first token needs is read from a long stream.
        StringBuilder big = new StringBuilder("first ");
        for (int i = 0; i < 20000; i++) {
            big.append("filler ");
        }
        Trickle longStream = new Trickle(big.toString(), 64);
        s = new Scanner(longStream);
        System.out.println("first token " + s.next() + ", stream read at most a few pieces: " + (longStream.reads < 40));
        s = new Scanner(new java.io.StringReader("reader 1,500\nnext line"));
        System.out.println("Reader: " + s.next() + " " + s.nextInt() + " [" + s.nextLine() + "] [" + s.nextLine() + "]");
        final String pieces = "readable 12 34.5 true\nend";
        Readable readable = new Readable() {
            private int at;

            public int read(java.nio.CharBuffer cb) {
                if (at == pieces.length()) {
                    return -1;
                }
                int n = Math.min(3, Math.min(cb.remaining(), pieces.length() - at));
                cb.put(pieces, at, at + n);
                at += n;
                return n;
            }
        };
        s = new Scanner(readable);
        System.out.println("Readable: " + s.next() + " " + s.nextInt() + " " + s.nextDouble() + " " + s.nextBoolean() + " ["
            + s.nextLine() + "] " + s.nextLine());
        s = new Scanner(new ByteArrayInputStream("gr\u00fc\u00df 5".getBytes("UTF-8")), "UTF-8");
        String word = s.next();
        System.out.println("UTF-8: " + word.length() + " " + (int) word.charAt(2) + " " + s.nextInt());
        try {
            new Scanner(new ByteArrayInputStream(new byte[0]), "no-such-charset");
            System.out.println("unknown charset accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("unknown charset: IllegalArgumentException");
        }
        File file = File.createTempFile("scanner", ".txt");
        FileOutputStream out = new FileOutputStream(file);
        out.write("3 4.5 five\nsix seven\n".getBytes());
        out.close();
        s = new Scanner(file);
        System.out.println("file: " + s.nextInt() + " " + s.nextDouble() + " " + s.next() + " [" + s.nextLine() + "] [" + s.nextLine()
            + "] " + s.hasNextLine());
        s.close();
        System.out.println("closed ioException " + s.ioException());
        file.delete();
        try {
            new Scanner(new File(file.getPath() + ".missing"));
            System.out.println("missing file opened");
        } catch (java.io.FileNotFoundException e) {
            System.out.println("missing file: FileNotFoundException");
        }
    }

    static void closing() {
        Scanner s = new Scanner("a b");
        s.close();
        s.close();
        attempt("next after close", s, new Step() {
            public Object run(Scanner t) { return t.next(); }
        });
        attempt("hasNext after close", s, new Step() {
            public Object run(Scanner t) { return t.hasNext(); }
        });
        attempt("hasNextInt after close", s, new Step() {
            public Object run(Scanner t) { return t.hasNextInt(); }
        });
        attempt("findInLine after close", s, new Step() {
            public Object run(Scanner t) { return t.findInLine("a"); }
        });
        attempt("nextLine after close", s, new Step() {
            public Object run(Scanner t) { return t.nextLine(); }
        });
        attempt("delimiter after close", s, new Step() {
            public Object run(Scanner t) { return t.delimiter(); }
        });
        attempt("remove", new Scanner("x"), new Step() {
            public Object run(Scanner t) {
                t.remove();
                return "removed";
            }
        });
        Scanner r = new Scanner("10 2;3").useDelimiter(";").useRadix(8);
        r.reset();
        System.out.println("reset: " + r.delimiter() + " " + r.radix() + " " + r.nextInt() + " " + r.next());
    }

    public static void main(String[] args) throws IOException {
        tokens();
        numbers();
        lines();
        patterns();
        streams();
        closing();
    }
}
