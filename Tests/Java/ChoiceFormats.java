import java.text.ChoiceFormat;
import java.text.FieldPosition;
import java.text.ParseException;
import java.text.ParsePosition;
import java.util.Arrays;

/** ChoiceFormat: patterns and their canonical text, choosing, parsing, and the neighbouring doubles. */
public class ChoiceFormats {
    static String esc(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 32 || c > 126) {
                b.append("\\u").append(Integer.toHexString(0x10000 | c).substring(1));
            } else {
                b.append(c);
            }
        }
        return b.toString();
    }

    public static void main(String[] args) throws Exception {
        patterns();
        parsing();
        neighbours();
        arrays();
    }

    static void patterns() {
        String[] patterns = { "0#no files|1#one file|1<{0} files", "-1#neg|0#zero|0<pos", "0#a|1#b|2#c",
            "1.5#x|2.5<y", "0#'#'quoted|1#it''s|2#a|b", "-\u221e#minf|0#z|\u221e#inf", "0\u2264le|1<lt", "0#a|",
            "0#a||1#b", "0#", " 1 # spaced | 2 #two ", "0#a'|1#b", "1e3#k|1E6#m", "0.1#tenth|0.3<more", "NaN#nan",
            "0#'a'|1#b''", "1#a|1<b|2#c", "\u221e#inf|-\u221e#minf", "#x", "0#a|0#b", "1#a|0#b", "|0#a",
            "0#x<y|1#z#w", "x#a", "", "0" };
        double[] values = { -5, -1, 0, 0.5, 1, 1.5, 2, 2.5, 3, 1000, Double.NaN, Double.POSITIVE_INFINITY,
            Double.NEGATIVE_INFINITY };
        for (String pattern : patterns) {
            ChoiceFormat f;
            try {
                f = new ChoiceFormat(pattern);
            } catch (NumberFormatException e) {
                System.out.println(esc(pattern) + " -> NumberFormatException");
                continue;
            } catch (IllegalArgumentException e) {
                System.out.println(esc(pattern) + " -> " + e.getMessage());
                continue;
            }
            StringBuilder line = new StringBuilder(esc(pattern) + " => " + esc(f.toPattern()) + " "
                + Arrays.toString(f.getLimits()) + " " + Arrays.asList(f.getFormats()) + ":");
            for (double v : values) {
                try {
                    String chosen = f.format(v);
                    line.append(" [").append(chosen).append(']');
                } catch (ArrayIndexOutOfBoundsException e) {
                    line.append(" ArrayIndexOutOfBoundsException");
                    break;
                }
            }
            System.out.println(line);
        }
        ChoiceFormat f = new ChoiceFormat("0#none|1#one|2#two");
        StringBuffer buffer = new StringBuffer("count: ");
        FieldPosition pos = new FieldPosition(0);
        f.format(1L, buffer, pos);
        System.out.println(buffer + " " + f.format(Integer.valueOf(2)) + " " + f.format(1.9) + " " + pos.getBeginIndex()
            + "," + pos.getEndIndex());
        System.out.println("number format defaults " + f.isGroupingUsed() + " " + f.getMaximumFractionDigits() + " "
            + f.isParseIntegerOnly());
        f.applyPattern("5#five");
        System.out.println("applied " + f.toPattern() + " " + f.format(0));
    }

    static void parsing() {
        ChoiceFormat f = new ChoiceFormat("0#no files|1#one file|1<many files|2#two files|3#one file more");
        String[] texts = { "no files", "one file", "many files", "two files", "one file more", "one filexx", "xyz",
            "", "no" };
        for (String text : texts) {
            ParsePosition pos = new ParsePosition(0);
            Number n = f.parse(text, pos);
            System.out.println("parse \"" + text + "\" -> " + n + " " + pos.getIndex() + "/" + pos.getErrorIndex());
        }
        ParsePosition pos = new ParsePosition(3);
        System.out.println("at 3 -> " + f.parse("...two files", pos) + " " + pos.getIndex());
        try {
            System.out.println(f.parse("zzz"));
        } catch (ParseException e) {
            System.out.println("zzz -> " + e.getMessage() + " at " + e.getErrorOffset());
        }
        try {
            System.out.println("parseObject -> " + f.parseObject("two files"));
        } catch (ParseException e) {
            System.out.println("unexpected " + e);
        }
    }

    static void neighbours() {
        double[] values = { 0, -0.0, 1, -1, Double.MIN_VALUE, -Double.MIN_VALUE, Double.MAX_VALUE,
            Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.NaN, 1e-320, 0.1 };
        for (double d : values) {
            System.out.println(d + " next " + ChoiceFormat.nextDouble(d) + " previous " + ChoiceFormat.previousDouble(d)
                + " next(false) " + ChoiceFormat.nextDouble(d, false) + " next(true) " + ChoiceFormat.nextDouble(d, true));
        }
    }

    static void arrays() {
        try {
            new ChoiceFormat(new double[] { 1, 2 }, new String[] { "a" });
        } catch (IllegalArgumentException e) {
            System.out.println("lengths -> " + e.getMessage());
        }
        ChoiceFormat f = new ChoiceFormat(new double[] { 1, 2, Double.POSITIVE_INFINITY },
            new String[] { "a|b", "c#'d", "e" });
        System.out.println(esc(f.toPattern()));
        f = new ChoiceFormat(new double[] { ChoiceFormat.nextDouble(1), 0.1, 1e20, Double.NEGATIVE_INFINITY },
            new String[] { "p", "q", "r", "s" });
        System.out.println(esc(f.toPattern()) + " " + f.format(0.5) + f.format(5) + f.format(-5));
        double[] limits = { 0, 1 };
        String[] formats = { "zero", "one" };
        f = new ChoiceFormat(limits, formats);
        limits[0] = 99;
        formats[0] = "changed";
        f.getLimits()[1] = 42;
        System.out.println("copies " + Arrays.toString(f.getLimits()) + " " + Arrays.asList(f.getFormats()));
        f.setChoices(new double[] { 5 }, new String[] { "five" });
        System.out.println("setChoices " + f.toPattern());
        f = new ChoiceFormat(new double[0], new String[0]);
        System.out.println("empty [" + f.toPattern() + "]");
        try {
            f.format(1);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("empty format -> ArrayIndexOutOfBoundsException");
        }
        ChoiceFormat a = new ChoiceFormat("0#no files|1#one file|1<many");
        ChoiceFormat b = new ChoiceFormat(a.toPattern());
        ChoiceFormat c = (ChoiceFormat) a.clone();
        System.out.println("equals " + a.equals(b) + " " + (a.hashCode() == b.hashCode()) + " " + a.equals(c) + " "
            + a.equals(new ChoiceFormat("0#no files|1#one file")));
    }
}
