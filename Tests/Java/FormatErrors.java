import java.math.BigInteger;
import java.util.DuplicateFormatFlagsException;
import java.util.FormatFlagsConversionMismatchException;
import java.util.Formatter;
import java.util.IllegalFormatCodePointException;
import java.util.IllegalFormatConversionException;
import java.util.IllegalFormatException;
import java.util.IllegalFormatFlagsException;
import java.util.IllegalFormatPrecisionException;
import java.util.IllegalFormatWidthException;
import java.util.MissingFormatArgumentException;
import java.util.MissingFormatWidthException;
import java.util.UnknownFormatConversionException;
import java.util.UnknownFormatFlagsException;

/**
 * Every fault a format string or its arguments can have, with the exception class and
 * message it gives: a table of flag sets against every conversion (where several rules
 * are broken at once, the one reported is fixed), texts that are no specifier, widths and
 * precisions too large for an int, arguments of the wrong type, code points, missing
 * arguments, what a Formatter has printed when an argument fault stops it, and the
 * exceptions' own constructors and getters.
 */
public class FormatErrors {
    static void show(String format, Object... args) {
        String result;
        try {
            result = "[" + String.format(format, args) + "]";
        } catch (IllegalFormatException e) {
            result = e.getClass().getName() + ": " + e.getMessage();
        }
        System.out.println(format + " -> " + result);
    }

    static Object argumentFor(String conversion) {
        char c = conversion.charAt(conversion.length() - 1);
        if ("cC".indexOf(c) >= 0) {
            return Character.valueOf('q');
        }
        if ("doxX".indexOf(c) >= 0) {
            return Integer.valueOf(-5);
        }
        if ("eEfgGaA".indexOf(c) >= 0) {
            return Double.valueOf(-1.5);
        }
        return "str";
    }

    public static void main(String[] args) {
        System.out.println("-- flag sets against conversions");
        String[] flagSets = {"", "-", "-5", "#", "+", " ", "0", "05", ",", "(", "<", "-#", "-+ ", "#+ 5", "-0#5", "#.2",
            "-.2", "+ .2", "--.2", ",#.2", ",-", "+ ,", "(-", "-0", "-05", "#-", "#+ ", "(,-", "-+", "-0#", "+-", "0#",
            "+ 0", "-+ 0", "(+", "( ", "-#+ 0,(", "#+ 0,(", "+ 0,(", "0,(", ",(", "-0.2", "5.3", ".3", "-#+ 0,(5", "--5",
            "##", "++", "  ", "00", ",,", "((", "<<"};
        String[] conversions = {"b", "B", "h", "H", "s", "S", "c", "C", "d", "o", "x", "X", "e", "E", "f", "g", "G", "a",
            "A", "%", "n"};
        for (int c = 0; c < conversions.length; c++) {
            Object arg = argumentFor(conversions[c]);
            for (int f = 0; f < flagSets.length; f++) {
                // '<' with nothing before it: the argument is missing.
                show("%" + flagSets[f] + conversions[c], arg);
            }
        }

        System.out.println("-- texts that are no specifier");
        String[] texts = {"%", "abc%", "%5", "%-", "%.5", "%1$", "%.s", "%q", "%Q", "%5q", "%-5q", "%#q", "%--q", "%.2q",
            "%D", "%O", "%F", "%N", "%t", "%T", "%t5", "%tt", "%T%", "%tq", "%-tq", "%5.2tq", "%005d", "%1$5$s", "%1$$s",
            "%.2.3f", "%5..2f", "%-1$s", "%<1$s", "%-.2#d", "%.2-d", "%~", "%5%q", "%%%", "50%!", "%2$-%", "%3$-n"};
        for (int i = 0; i < texts.length; i++) {
            show(texts[i], Integer.valueOf(1), Long.valueOf(2));
        }

        System.out.println("-- widths and precisions beyond an int");
        show("%2147483648d", Integer.valueOf(1));
        show("%99999999999s", "s");
        show("%4294967297q", Integer.valueOf(1));
        show("%.2147483648f", Double.valueOf(1.0));
        show("%.99999999999s", "s");
        show("%2147483647$s", "s");

        System.out.println("-- arguments of the wrong type");
        Object[] values = {"text", Character.valueOf('c'), Boolean.TRUE, Integer.valueOf(7), Long.valueOf(7), Byte.valueOf((byte) 7),
            Short.valueOf((short) 7), BigInteger.valueOf(7), Float.valueOf(7.5f), Double.valueOf(7.5), new Object[0]};
        String[] typed = {"%c", "%C", "%d", "%o", "%x", "%X", "%e", "%E", "%f", "%g", "%a", "%A"};
        for (int i = 0; i < typed.length; i++) {
            for (int k = 0; k < values.length; k++) {
                String result;
                try {
                    result = "[" + String.format(typed[i], values[k]) + "]";
                } catch (IllegalFormatConversionException e) {
                    result = e.getClass().getName() + " " + e.getConversion() + " " + e.getArgumentClass().getName();
                }
                System.out.println(typed[i] + " " + values[k].getClass().getName() + " -> " + result);
            }
        }

        System.out.println("-- sign flags of %o and %x need a BigInteger");
        String[] signed = {"%+x", "% x", "%(x", "%(+o", "%( o", "%+X", "%(#x"};
        Object[] radixArgs = {Integer.valueOf(-5), Long.valueOf(5), Byte.valueOf((byte) -5), Short.valueOf((short) 5),
            BigInteger.valueOf(-5), BigInteger.valueOf(5), null};
        for (int i = 0; i < signed.length; i++) {
            for (int k = 0; k < radixArgs.length; k++) {
                show(signed[i], radixArgs[k]);
            }
        }
        show("%#s", "not formattable");
        show("%#s", (Object) null);
        show("%-#8s", "x");

        System.out.println("-- code points");
        Object[] points = {Integer.valueOf(-1), Integer.valueOf(0x110000), Integer.valueOf(Integer.MIN_VALUE),
            Integer.valueOf(Integer.MAX_VALUE), Byte.valueOf((byte) -1), Byte.valueOf(Byte.MIN_VALUE), Short.valueOf((short) -1),
            Short.valueOf(Short.MIN_VALUE)};
        for (int i = 0; i < points.length; i++) {
            try {
                String.format("%c", points[i]);
                System.out.println(points[i] + " accepted");
            } catch (IllegalFormatCodePointException e) {
                System.out.println(points[i] + " -> " + e.getMessage() + " " + e.getCodePoint());
            }
        }

        System.out.println("-- missing arguments");
        show("%s %s", "one");
        show("%3$s", "a", "b");
        show("%<s", "a");
        show("%s %<s %s", "a");
        show("%-3$5.2s", "a");
        show("%3$-5.2s", "a");
        show("%3$#5.2S", "a");
        show("%1$<s", "a");
        show("%<5d %d", Integer.valueOf(1));
        show("%d");
        show("%n%%%s");
        try {
            String.format("%s %s", "one");
        } catch (MissingFormatArgumentException e) {
            System.out.println("specifier " + e.getFormatSpecifier());
        }

        System.out.println("-- output before a fault");
        Formatter partial = new Formatter(new StringBuilder());
        try {
            partial.format("before %d after %s", "text");
        } catch (IllegalFormatConversionException e) {
            System.out.println(e.getMessage() + " after [" + partial + "]");
        }
        Formatter parsedFirst = new Formatter(new StringBuilder());
        try {
            parsedFirst.format("before %d after %q", Integer.valueOf(1));
        } catch (UnknownFormatConversionException e) {
            System.out.println(e.getMessage() + " after [" + parsedFirst + "]");
        }
        Formatter missing = new Formatter(new StringBuilder());
        try {
            missing.format("%s, %s and %s", "one", "two");
        } catch (MissingFormatArgumentException e) {
            System.out.println(e.getMessage() + " after [" + missing + "]");
        }
        try {
            String.format((String) null, "x");
        } catch (NullPointerException e) {
            System.out.println("null format: " + e.getClass().getName());
        }

        System.out.println("-- exceptions made directly");
        System.out.println(new DuplicateFormatFlagsException("--").getMessage() + " | " + new DuplicateFormatFlagsException("--").getFlags());
        FormatFlagsConversionMismatchException mismatch = new FormatFlagsConversionMismatchException("+", 'q');
        System.out.println(mismatch.getMessage() + " | " + mismatch.getFlags() + " " + mismatch.getConversion());
        System.out.println(new IllegalFormatCodePointException(-7).getMessage() + " | " + new IllegalFormatCodePointException(65).getCodePoint());
        IllegalFormatConversionException conversion = new IllegalFormatConversionException('z', Thread.class);
        System.out.println(conversion.getMessage() + " | " + conversion.getConversion() + " " + conversion.getArgumentClass().getName());
        System.out.println(new IllegalFormatFlagsException("+ ").getMessage() + " | " + new IllegalFormatFlagsException("").getFlags());
        System.out.println(new IllegalFormatPrecisionException(-3).getMessage() + " | " + new IllegalFormatPrecisionException(9).getPrecision());
        System.out.println(new IllegalFormatWidthException(12).getMessage() + " | " + new IllegalFormatWidthException(-2).getWidth());
        System.out.println(new MissingFormatArgumentException("%9$s").getMessage() + " | "
            + new MissingFormatArgumentException("%x").getFormatSpecifier());
        System.out.println(new MissingFormatWidthException("%-d").getMessage() + " | " + new MissingFormatWidthException("%0e").getFormatSpecifier());
        System.out.println(new UnknownFormatConversionException("w").getMessage() + " | " + new UnknownFormatConversionException("tw").getConversion());
        System.out.println(new UnknownFormatFlagsException("!").getMessage() + " | " + new UnknownFormatFlagsException("?").getFlags());
        Object[] kinds = {new DuplicateFormatFlagsException("-"), new UnknownFormatFlagsException("x"),
            new java.util.FormatterClosedException()};
        for (int i = 0; i < kinds.length; i++) {
            System.out.println(kinds[i].getClass().getName() + " IllegalFormatException " + (kinds[i] instanceof IllegalFormatException)
                + " IllegalArgumentException " + (kinds[i] instanceof IllegalArgumentException)
                + " IllegalStateException " + (kinds[i] instanceof IllegalStateException));
        }
        System.out.println(new java.util.FormatterClosedException().getMessage());
        try {
            new DuplicateFormatFlagsException(null);
        } catch (NullPointerException e) {
            System.out.println("DuplicateFormatFlagsException(null): NullPointerException");
        }
        try {
            new IllegalFormatConversionException('c', null);
        } catch (NullPointerException e) {
            System.out.println("IllegalFormatConversionException(c, null): NullPointerException");
        }
        try {
            new MissingFormatArgumentException(null);
        } catch (NullPointerException e) {
            System.out.println("MissingFormatArgumentException(null): NullPointerException");
        }
        try {
            new UnknownFormatConversionException(null);
        } catch (NullPointerException e) {
            System.out.println("UnknownFormatConversionException(null): NullPointerException");
        }
    }
}
