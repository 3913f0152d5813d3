import java.text.AttributedCharacterIterator;
import java.text.CharacterIterator;
import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.text.FieldPosition;
import java.text.Format;
import java.text.MessageFormat;
import java.text.NumberFormat;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * Where the fields of formatted numbers and messages land: FieldPosition results for the
 * integer constants and the Field attributes, and the attribute runs of
 * formatToCharacterIterator.
 */
public class FormatFields {
    static final DecimalFormatSymbols US = DecimalFormatSymbols.getInstance(Locale.US);

    static final NumberFormat.Field[] FIELDS = { NumberFormat.Field.INTEGER, NumberFormat.Field.FRACTION,
        NumberFormat.Field.SIGN, NumberFormat.Field.GROUPING_SEPARATOR, NumberFormat.Field.DECIMAL_SEPARATOR,
        NumberFormat.Field.EXPONENT, NumberFormat.Field.EXPONENT_SIGN, NumberFormat.Field.EXPONENT_SYMBOL,
        NumberFormat.Field.PERCENT, NumberFormat.Field.PERMILLE, NumberFormat.Field.CURRENCY };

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

    /** Each run as its text and its sorted attributes (names and values). */
    static String runs(AttributedCharacterIterator it) {
        StringBuilder out = new StringBuilder();
        for (char c = it.first(); c != CharacterIterator.DONE; c = it.setIndex(it.getRunLimit())) {
            List<String> attributes = new ArrayList<String>();
            for (Map.Entry<AttributedCharacterIterator.Attribute, Object> e : it.getAttributes().entrySet()) {
                attributes.add(name(e.getKey()) + (e.getValue() == e.getKey() ? "" : "=" + e.getValue()));
            }
            Collections.sort(attributes);
            StringBuilder text = new StringBuilder();
            for (int i = it.getRunStart(); i < it.getRunLimit(); i++) {
                text.append(it.setIndex(i));
            }
            out.append(" [").append(esc(text.toString())).append(']').append(attributes);
        }
        return out.toString();
    }

    /** The field's name, as its toString gives it after the class name. */
    static String name(Object field) {
        String s = field.toString();
        return s.substring(s.indexOf('(') + 1, s.length() - 1);
    }

    public static void main(String[] args) {
        numberFields();
        messageFields();
    }

    static void numberFields() {
        Object[][] cases = { { "#,##0.00;(#,##0.00)", -1234567.891 }, { "0", 12.0 }, { "0.###", 12L }, { "#.##", 0.0 },
            { "0.0#E0", -0.000123 }, { "#,##0.0%", 0.5 }, { "\u00a4#,##0.00", 1234.5 }, { "0.#", Double.NaN },
            { "0.#;(0.#)", Double.NEGATIVE_INFINITY }, { "0", -5L }, { "0.00E00", 1.0 }, { "#0.#\u2030", 1.2345 },
            { "x#,##0;y#z", -1234L }, { "#.", 1.5 }, { "#E0", 0.0 }, { "##0.##E0", 12345.0 }, { "-0%", -0.25 },
            { "\u00a4\u00a4\u00a4 0", 7L }, { ".00", 0.5 }, { "#E0", 1234.0 } };
        for (Object[] c : cases) {
            DecimalFormat f = new DecimalFormat((String) c[0], US);
            StringBuilder line = new StringBuilder(esc((String) c[0]) + " " + c[1] + " ->");
            for (int id = 0; id < 3; id++) {
                FieldPosition pos = new FieldPosition(id);
                String s = f.format(c[1], new StringBuffer(">>"), pos).toString();
                if (id == 0) {
                    line.append(' ').append(esc(s));
                }
                line.append(" ").append(id).append(":").append(pos.getBeginIndex()).append(',').append(pos.getEndIndex());
            }
            for (NumberFormat.Field field : FIELDS) {
                FieldPosition pos = new FieldPosition(field);
                f.format(c[1], new StringBuffer(), pos);
                if (pos.getBeginIndex() != 0 || pos.getEndIndex() != 0) {
                    line.append(' ').append(name(field)).append(':').append(pos.getBeginIndex()).append(',')
                        .append(pos.getEndIndex());
                }
            }
            // An attribute takes precedence over the integer constant it is given with.
            FieldPosition both = new FieldPosition(NumberFormat.Field.FRACTION, NumberFormat.INTEGER_FIELD);
            f.format(c[1], new StringBuffer(), both);
            line.append(" fraction/0:").append(both.getBeginIndex()).append(',').append(both.getEndIndex());
            System.out.println(line);
            System.out.println("   " + runs(f.formatToCharacterIterator(c[1])));
        }
        DecimalFormat f = new DecimalFormat("#,##0.00", US);
        FieldPosition other = new FieldPosition(MessageFormat.Field.ARGUMENT);
        other.setBeginIndex(3);
        other.setEndIndex(4);
        f.format(1.0, new StringBuffer(), other);
        System.out.println("unknown attribute " + other.getBeginIndex() + "," + other.getEndIndex());
        try {
            f.formatToCharacterIterator(null);
        } catch (NullPointerException e) {
            System.out.println("null -> NullPointerException");
        }
        try {
            f.formatToCharacterIterator("x");
        } catch (IllegalArgumentException e) {
            System.out.println("string -> " + e.getMessage());
        }
        AttributedCharacterIterator it = f.formatToCharacterIterator(Long.valueOf(-1234567));
        it.setIndex(3);
        System.out.println("run of integer at 3: " + it.getRunStart(NumberFormat.Field.INTEGER) + ".."
            + it.getRunLimit(NumberFormat.Field.INTEGER) + " keys " + it.getAllAttributeKeys().size());
    }

    static void messageFields() {
        Object[][] cases = {
            { "{0} has {1,number,integer} files", new Object[] { "disk", 1234 } },
            { "{1,number,#.##} then {0}", new Object[] { "x", -2.5 } },
            { "{0,choice,0#none|1#one|1<{0,number} of {1}}", new Object[] { 1234, "them" } },
            { "{0,choice,0#none|1#one|1<{1}}", new Object[] { 5, null } },
            { "a{2}b{0}", new Object[] { 7 } },
            { "{0}{0}", new Object[] { "" } },
            { "{0,number,percent}", new Object[] { -0.5 } },
            { "none", new Object[0] },
        };
        for (Object[] c : cases) {
            MessageFormat f = new MessageFormat((String) c[0], Locale.US);
            FieldPosition pos = new FieldPosition(MessageFormat.Field.ARGUMENT);
            String s = f.format(c[1], new StringBuffer("::"), pos).toString();
            FieldPosition integer = new FieldPosition(0);
            f.format(c[1], new StringBuffer(), integer);
            System.out.println(esc((String) c[0]) + " -> " + s + " argument " + pos.getBeginIndex() + ","
                + pos.getEndIndex() + " integer " + integer.getBeginIndex() + "," + integer.getEndIndex());
            System.out.println("   " + runs(f.formatToCharacterIterator(c[1])));
        }
        MessageFormat f = new MessageFormat("{0}", Locale.US);
        try {
            f.formatToCharacterIterator(null);
        } catch (NullPointerException e) {
            System.out.println("null -> NullPointerException");
        }
        Format.Field argument = MessageFormat.Field.ARGUMENT;
        System.out.println(name(argument) + " " + name(NumberFormat.Field.PERMILLE));
    }
}
