import java.math.BigInteger;
import java.util.Formattable;
import java.util.FormattableFlags;
import java.util.Formatter;
import java.util.Locale;

/**
 * String.format and Formatter over the general, character and integral conversions, %n
 * and %%, argument indexes, widths, precisions and flags, null arguments, Formattable
 * arguments and the locale forms, with edge values of every integral type.
 */
public class FormatConversions {
    static void show(String format, Object... args) {
        String result;
        try {
            result = "[" + String.format(format, args) + "]";
        } catch (RuntimeException e) {
            result = e.getClass().getName() + ": " + e.getMessage();
        }
        System.out.println(format + " -> " + printable(result));
    }

    /** Characters outside printable ASCII as \\uXXXX, so the output does not depend on an encoding. */
    static String printable(String s) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\n') {
                out.append("\\n");
            } else if (c < 32 || c > 126) {
                String hex = Integer.toHexString(c);
                out.append("\\u");
                for (int k = hex.length(); k < 4; k++) {
                    out.append('0');
                }
                out.append(hex);
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }

    /** A BigInteger from its sign and hexadecimal magnitude. */
    static BigInteger big(int sign, String hex) {
        if (hex.length() % 2 != 0) {
            hex = "0" + hex;
        }
        byte[] bytes = new byte[hex.length() / 2];
        for (int i = 0; i < bytes.length; i++) {
            bytes[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        }
        return new BigInteger(sign, bytes);
    }

    /** Shows the flags, width and precision it was given, in upper case when asked. */
    static final class Point implements Formattable {
        public void formatTo(Formatter formatter, int flags, int width, int precision) {
            String text = "point(" + ((flags & FormattableFlags.LEFT_JUSTIFY) != 0 ? "L" : "")
                + ((flags & FormattableFlags.ALTERNATE) != 0 ? "A" : "") + "," + width + "," + precision + ")";
            if ((flags & FormattableFlags.UPPERCASE) != 0) {
                text = text.toUpperCase();
            }
            // A Formattable may format through the same Formatter.
            formatter.format("%s<%d>", text, Integer.valueOf(flags));
        }
    }

    public static void main(String[] args) {
        System.out.println("-- general");
        Object[] generals = {Boolean.TRUE, Boolean.FALSE, null, "text", Integer.valueOf(0), "hello world",
            Character.valueOf('x'), Long.valueOf(-1)};
        String[] generalFormats = {"%b", "%B", "%5b", "%-7B|", "%.2b", "%h", "%H", "%10h|", "%-10H|", "%.3h",
            "%s", "%S", "%12s|", "%-12S|", "%.3s", "%8.2s|", "%-8.0s|"};
        for (int i = 0; i < generalFormats.length; i++) {
            for (int k = 0; k < generals.length; k++) {
                show(generalFormats[i], generals[k]);
            }
        }
        show("%s %S", new StringBuilder("builder"), new StringBuilder("builder"));
        // An object whose toString is null prints "null".
        show("%s|%<s", new Object() {
            public String toString() {
                return null;
            }
        });

        System.out.println("-- Formattable");
        String[] formattableFormats = {"%s", "%S", "%#s", "%-9s", "%-#12.4S", "%.0s", "%3$s %1$s", "%s|%<S"};
        for (int i = 0; i < formattableFormats.length; i++) {
            show(formattableFormats[i], new Point(), "b", new Point());
        }

        System.out.println("-- character");
        Object[] chars = {Character.valueOf('a'), Character.valueOf('Z'), Byte.valueOf((byte) 65), Short.valueOf((short) 0x7e),
            Integer.valueOf(0x41), Integer.valueOf(0x10000), Integer.valueOf(0x10FFFF), Integer.valueOf(0xe9), null};
        String[] charFormats = {"%c", "%C", "%4c|", "%-4C|"};
        for (int i = 0; i < charFormats.length; i++) {
            for (int k = 0; k < chars.length; k++) {
                show(charFormats[i], chars[k]);
            }
        }

        System.out.println("-- integral");
        Object[] integers = {Integer.valueOf(0), Integer.valueOf(1), Integer.valueOf(-1), Integer.valueOf(42), Integer.valueOf(-42),
            Integer.valueOf(999), Integer.valueOf(1000), Integer.valueOf(-1234567), Integer.valueOf(Integer.MAX_VALUE),
            Integer.valueOf(Integer.MIN_VALUE), Long.valueOf(0), Long.valueOf(Long.MAX_VALUE), Long.valueOf(Long.MIN_VALUE),
            Long.valueOf(-4294967296L), Long.valueOf(1234567890123L), Byte.valueOf((byte) 0), Byte.valueOf(Byte.MAX_VALUE),
            Byte.valueOf(Byte.MIN_VALUE), Byte.valueOf((byte) -1), Short.valueOf(Short.MAX_VALUE), Short.valueOf(Short.MIN_VALUE),
            Short.valueOf((short) -2), null};
        String[] integerFormats = {"%d", "%5d|", "%-8d|", "%08d", "%+d", "% d", "%(d", "%,d", "%,015d", "%(,d", "%+,12d|",
            "% 010d", "%(012d", "%-+12d|", "%o", "%#o", "%012o", "%#012o", "%-14o|", "%x", "%X", "%#x", "%#X",
            "%010x", "%#010x", "%-#12X|", "%(x", "%+x", "% o"};
        for (int i = 0; i < integerFormats.length; i++) {
            for (int k = 0; k < integers.length; k++) {
                show(integerFormats[i], integers[k]);
            }
        }

        System.out.println("-- BigInteger");
        Object[] bigs = {BigInteger.ZERO, BigInteger.ONE, BigInteger.valueOf(-1), BigInteger.valueOf(255), BigInteger.valueOf(-255),
            BigInteger.valueOf(Long.MIN_VALUE), big(1, "18ee90ff6c373e0ee4e3f0ad2"), big(-1, "18ee90ff6c373e0ee4e3f0ad2"),
            big(1, "ffffffffffffffffffffffffffffffff"), big(-1, "10000000000000000"), big(1, "3b9aca00")};
        String[] bigFormats = {"%d", "%,d", "%+d", "% d", "%(d", "%(,40d|", "%040d", "%o", "%#o", "%+o", "%(o", "%x",
            "%#X", "%+x", "% x", "%(#x", "%#030x", "%-+#32x|"};
        for (int i = 0; i < bigFormats.length; i++) {
            for (int k = 0; k < bigs.length; k++) {
                show(bigFormats[i], bigs[k]);
            }
        }

        System.out.println("-- percent and line separator");
        show("100%%");
        show("%5%|%-5%|%%%n");
        show("a%nb%nc");
        show("%1$%%n%%");

        System.out.println("-- argument indexes");
        show("%2$s %1$s %2$s", "a", "b");
        show("%s %s %<s %s %<s", "a", "b", "c");
        show("%2$s %s %s %<s", "a", "b");
        show("%3$s %s %<s %1$s %<s %s", "a", "b", "c");
        show("%1$d %<x %<o %<X %<08d", Integer.valueOf(255));
        show("%s %n%% %<s", "kept");
        show("%1$s-%1$S-%1$.2s", "mixed");
        show("%s", (Object[]) null);
        show("%s %s %b %d", (Object[]) null);
        show("%2$s %s", "a", "b", "c");
        show("no specifiers");
        show("");
        show("%s", new Object[] {"only"});

        System.out.println("-- locales");
        Locale[] locales = {Locale.US, Locale.ROOT, Locale.ENGLISH, Locale.UK, Locale.CANADA, null};
        for (int i = 0; i < locales.length; i++) {
            Locale l = locales[i];
            System.out.println(l + ": " + String.format(l, "%,d %,.3f %e %,g %S %(,d %X", Integer.valueOf(-1234567),
                Double.valueOf(9876543.21), Double.valueOf(0.000123), Double.valueOf(12345678.9), "up", Long.valueOf(-987654321L),
                Integer.valueOf(48879)));
        }
        Formatter root = new Formatter(Locale.ROOT);
        root.format("%,d", Integer.valueOf(1234));
        root.format(Locale.US, " %,d", Integer.valueOf(5678));
        root.format((Locale) null, " %,d", Integer.valueOf(91011));
        System.out.println(root + " [" + root.locale() + "]");
        System.out.println(new Formatter((Locale) null).locale());
        System.out.println(String.format(Locale.US, "%s", "plain"));
        // Upper case follows the locale's language.
        System.out.println(printable(String.format(new Locale("tr"), "%S %S|%C", "title", "i", Character.valueOf('i'))));
    }
}
