import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.text.NumberFormat;
import java.text.ParseException;
import java.text.ParsePosition;
import java.util.Locale;

/**
 * DecimalFormat and NumberFormat parsing: Long or Double results, the parse position after
 * success and failure, grouping, exponents, affixes, multipliers, and format/parse round trips.
 */
public class NumberParsing {
    static final DecimalFormatSymbols US = DecimalFormatSymbols.getInstance(Locale.US);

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

    /** The result as class and value (a Double with its bits, to tell -0.0 and NaN apart) and the position. */
    static String parse(NumberFormat f, String text, int start) {
        ParsePosition pos = new ParsePosition(start);
        Number n = f.parse(text, pos);
        String value;
        if (n == null) {
            value = "null";
        } else if (n instanceof Double) {
            value = "Double " + n + " " + Long.toHexString(Double.doubleToRawLongBits(n.doubleValue()));
        } else {
            value = n.getClass().getName().substring(10) + " " + n;
        }
        return "\"" + esc(text) + "\"@" + start + " -> " + value + " index " + pos.getIndex() + " error "
            + pos.getErrorIndex();
    }

    public static void main(String[] args) throws Exception {
        generalParsing();
        affixesAndSigns();
        multipliers();
        roundTrips();
        exceptions();
    }

    static void generalParsing() {
        System.out.println("== #,##0.###");
        DecimalFormat f = new DecimalFormat("#,##0.###", US);
        String[] texts = { "1,234.5", "1234.5x", "-1,234", "1,,2", "1,", "1,234,", "1.2.3", "1E5", "1E", "1e5",
            "1E+5", "1E-5", "1.5E3", "1.E3", ".5", "-.5", "0", "-0", "-0.0", "00012", "0.000", "12.00",
            "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
            "92233720368547758070", "0.1", "123456789012345678901234567890", "1E2.5", "1E99999999999", "1E-400",
            "\u221e", "-\u221e", "NaN", "-NaN", "abc", "", "-", "+5", "  5", "5  ", "\u0661\u0662\u0663",
            "12%", "0x10", "1,234.5,6", "4.9E-324", "1.7976931348623157E308", "2E308" };
        for (String text : texts) {
            System.out.println(parse(f, text, 0));
        }
        System.out.println(parse(f, "abc123def", 3));
        System.out.println(parse(f, "abc", 10));
        System.out.println(parse(f, "x-7", 1));
        f.setGroupingUsed(false);
        System.out.println("no grouping " + parse(f, "1,234.5", 0));
        f.setParseIntegerOnly(true);
        for (String text : new String[] { "12.7", "-0", "-0.5", "1E3", "-12.5E1" }) {
            System.out.println("integer only " + parse(f, text, 0));
        }
        NumberFormat integers = NumberFormat.getIntegerInstance(Locale.US);
        System.out.println("integer instance " + parse(integers, "1,234.99", 0));
        DecimalFormatSymbols symbols = new DecimalFormatSymbols(Locale.US);
        symbols.setGroupingSeparator('.');
        symbols.setDecimalSeparator(',');
        symbols.setExponentSeparator("x10^");
        symbols.setMinusSign('~');
        DecimalFormat european = new DecimalFormat("#,##0.##", symbols);
        for (String text : new String[] { "1.234,5", "~1.234,5", "1,5x10^~3", "1,5x10^3", "-1" }) {
            System.out.println("symbols " + parse(european, text, 0));
        }
    }

    static void affixesAndSigns() {
        System.out.println("== affixes");
        DecimalFormat f = new DecimalFormat("#,##0.00;(#,##0.00)", US);
        for (String text : new String[] { "(1,234.50)", "(1,234.50", "1,234.50)", "-5", "(0)", "(0.00)", "()", "(x)" }) {
            System.out.println(parse(f, text, 0));
        }
        DecimalFormat prefixes = new DecimalFormat("a0;ab0", US);
        for (String text : new String[] { "a5", "ab5", "abc", "b5" }) {
            System.out.println("longer prefix " + parse(prefixes, text, 0));
        }
        DecimalFormat suffixes = new DecimalFormat("0x;0xy", US);
        for (String text : new String[] { "5x", "5xy", "5xz", "5" }) {
            System.out.println("longer suffix " + parse(suffixes, text, 0));
        }
        DecimalFormat same = new DecimalFormat("0", US);
        same.setNegativePrefix("");
        System.out.println("same affixes " + parse(same, "5", 0));
        DecimalFormat percent = new DecimalFormat("0%", US);
        for (String text : new String[] { "50%", "50", "-50%", "12.5%", "1%", "0%", "-0%", "3%", "1E2%" }) {
            System.out.println("percent " + parse(percent, text, 0));
        }
        DecimalFormat currency = (DecimalFormat) NumberFormat.getCurrencyInstance(Locale.US);
        for (String text : new String[] { "$1,234.56", "-$1,234.56", "$-1", "1234", "$\u221e" }) {
            System.out.println("currency " + parse(currency, text, 0));
        }
    }

    static void multipliers() {
        System.out.println("== multipliers");
        int[] multipliers = { 1000, -3, 0, 7 };
        String[] texts = { "6", "-7", "0", "-0", "21", "1.5", "9223372036854775807" };
        for (int m : multipliers) {
            DecimalFormat f = new DecimalFormat("0.###", US);
            f.setMultiplier(m);
            for (String text : texts) {
                System.out.println("x" + m + " " + parse(f, text, 0));
            }
        }
        DecimalFormat f = new DecimalFormat("0", US);
        f.setMultiplier(100);
        f.setParseIntegerOnly(true);
        System.out.println("x100 integer only " + parse(f, "250", 0));
    }

    static void roundTrips() {
        System.out.println("== round trips");
        String[] patterns = { "#,##0.###", "0.00E0", "#,##0.00;(#,##0.00)", "0%", "\u00a4#,##0.00", "##0.#####E0",
            "0.0\u2030", "'#'0.0#" };
        double[] values = { 0.0, -0.0, 1.0, -1234.5678, 0.001234, 123456789.0, 1e-10, 0.1 + 0.2, -7.0 };
        for (String pattern : patterns) {
            DecimalFormat f = new DecimalFormat(pattern, US);
            StringBuilder line = new StringBuilder(esc(pattern) + ":");
            for (double v : values) {
                String text = f.format(v);
                ParsePosition pos = new ParsePosition(0);
                Number back = f.parse(text, pos);
                line.append(' ').append(esc(text)).append('=').append(back).append(back instanceof Long ? "L" : "");
                if (pos.getIndex() != text.length()) {
                    line.append("(stopped at ").append(pos.getIndex()).append(')');
                }
            }
            System.out.println(line);
        }
        DecimalFormat f = new DecimalFormat("#,##0", US);
        long[] longs = { Long.MAX_VALUE, Long.MIN_VALUE, -1, 0, 1000000 };
        for (long v : longs) {
            String text = f.format(v);
            System.out.println(text + " -> " + parse(f, text, 0));
        }
    }

    static void exceptions() {
        System.out.println("== exceptions");
        NumberFormat f = NumberFormat.getInstance(Locale.US);
        for (String text : new String[] { "x1", "", "-", "1x" }) {
            try {
                System.out.println("parse(" + text + ") = " + f.parse(text));
            } catch (ParseException e) {
                System.out.println("parse(" + text + ") -> " + e.getMessage() + " at " + e.getErrorOffset());
            }
        }
        try {
            f.parseObject("zz");
        } catch (ParseException e) {
            System.out.println("parseObject(zz) -> " + e.getMessage() + " at " + e.getErrorOffset());
        }
        try {
            System.out.println("parseObject(5) = " + f.parseObject("5"));
        } catch (ParseException e) {
            System.out.println("unexpected " + e);
        }
        try {
            f.parse(null, new ParsePosition(0));
        } catch (NullPointerException e) {
            System.out.println("null text -> NullPointerException");
        }
        try {
            f.parse("1", null);
        } catch (NullPointerException e) {
            System.out.println("null position -> NullPointerException");
        }
    }
}
