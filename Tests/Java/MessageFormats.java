import java.text.ChoiceFormat;
import java.text.DecimalFormat;
import java.text.FieldPosition;
import java.text.Format;
import java.text.MessageFormat;
import java.text.NumberFormat;
import java.text.ParseException;
import java.text.ParsePosition;
import java.util.Locale;

/**
 * MessageFormat: the pattern syntax with its quoting, number and choice elements, argument
 * indexes, nested choices, the canonical pattern text, errors, subformat access and parsing.
 */
public class MessageFormats {
    static String esc(String s) {
        if (s == null) {
            return "null";
        }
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

    static String describe(Object[] values) {
        if (values == null) {
            return "null";
        }
        StringBuilder b = new StringBuilder("[");
        for (int i = 0; i < values.length; i++) {
            Object v = values[i];
            b.append(i == 0 ? "" : ", ").append(v == null ? "null" : v.getClass().getName() + " " + v);
        }
        return b.append(']').toString();
    }

    public static void main(String[] args) throws Exception {
        patterns();
        errors();
        arguments();
        subformats();
        parsing();
        identity();
    }

    static void patterns() {
        System.out.println("== patterns");
        String[] patterns = { "{0}", "0}", "}", "a}b", "'{0}'", "''{0}''", "it''s {0}", "'it''s' {0}",
            "{0,number,'#'#}", "{0, NUMBER , Integer }", "{0,number,currency}", "{0,number,percent}",
            "{0,number,integer}", "{0,number,#,##0.00}", "a{1}b{0}c{1}", "{0,choice,0#none|1#one {1}|1<{0,number} {1}s}",
            "{0,number,{}}", "{0,number,'{'}", "x'{'y", "x'{y", "{0}{1}{2}", "{99}", "{0,}", "{0,,}", "{0,number,}",
            "{0,number,0;(0)}", "'", "{0}'", "x\u00a0{0}", "{0,choice,0#'{'1'}'|1#{1}}", "{ 0}", "{0 }",
            "{0,number,#.#'}'}", "{0,number,#.##E0}", "{0,choice,-1#neg {0,number,#.#}|0#zero|0<pos}",
            "{1,number,integer}: {0} ({2,number,percent})", "'{''}'{0}" };
        Object[] args = { 3, "two", 2.5 };
        for (String pattern : patterns) {
            try {
                MessageFormat f = new MessageFormat(pattern, Locale.US);
                System.out.println(esc(pattern) + " => " + esc(f.toPattern()) + " | " + esc(f.format(args)) + " | "
                    + esc(f.format(new Object[] { -1234.5 })) + " | " + esc(f.format(null)) + " | formats "
                    + f.getFormats().length + "/" + f.getFormatsByArgumentIndex().length);
            } catch (IllegalArgumentException e) {
                System.out.println(esc(pattern) + " -> " + e.getMessage());
            }
        }
    }

    static void errors() {
        System.out.println("== errors");
        String[] patterns = { "{0", "{0,number", "{x}", "{-1}", "{ 1 }", "{0,foo}", "{0,number,#.#.#}",
            "{0,choice,x#a}", "{0,choice,1#x|0#y}", "{1000000}", "{9999}", "{10000}", "{0,{1}}", "{2147483648}",
            "{}", "{0,date,yyyy", "{0,number,#,##0,}" };
        for (String pattern : patterns) {
            try {
                MessageFormat f = new MessageFormat(pattern, Locale.US);
                System.out.println(esc(pattern) + " accepted: " + f.toPattern() + " " + f.getFormats().length);
            } catch (IllegalArgumentException e) {
                System.out.println(esc(pattern) + " -> " + e.getClass().getName() + ": " + e.getMessage()
                    + (e.getCause() != null ? " caused by " + e.getCause().getClass().getName() : ""));
            }
        }
        MessageFormat f = new MessageFormat("{0} stays", Locale.US);
        try {
            f.applyPattern("{1} {");
        } catch (IllegalArgumentException e) {
            // What the format holds afterwards differs on purpose (see known_differences.txt).
            System.out.println("a failed applyPattern: " + e.getMessage());
        }
        try {
            MessageFormat.format("{0,choice}", 3);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("empty choice -> ArrayIndexOutOfBoundsException");
        }
        try {
            new MessageFormat("{0}").format("not an array");
        } catch (ClassCastException e) {
            System.out.println("not an array -> ClassCastException");
        }
    }

    static void arguments() {
        System.out.println("== arguments");
        System.out.println(MessageFormat.format("{0} and {1}", "x", 5));
        System.out.println(MessageFormat.format("{0,number,#.##} {0}", 3.14159));
        System.out.println(MessageFormat.format("{0} {1}", new Object[] { null }));
        System.out.println(MessageFormat.format("{0}{1}", 'c', true));
        System.out.println(MessageFormat.format("{0}", new StringBuilder("builder")));
        System.out.println(MessageFormat.format("{0} {1} {2} {3}", 12345678L, 1.0 / 3, (short) -7, 1e20));
        System.out.println(MessageFormat.format("{0}", java.math.BigInteger.valueOf(Long.MIN_VALUE)));
        System.out.println(MessageFormat.format("{0,number,integer} {0,number,percent}", 0.125));
        System.out.println(MessageFormat.format("{0,choice,0#no files|1#one file|1<{0,number,integer} files}", 0));
        System.out.println(MessageFormat.format("{0,choice,0#no files|1#one file|1<{0,number,integer} files}", 1));
        System.out.println(MessageFormat.format("{0,choice,0#no files|1#one file|1<{0,number,integer} files}", 1273));
        try {
            MessageFormat.format("{0,choice,0#x|1#y}", "not a number");
        } catch (IllegalArgumentException e) {
            System.out.println("choice of a string -> " + e.getMessage());
        }
        System.out.println(MessageFormat.format("Quotes: '{0}' ''{0}'' '''{0}'''", "v"));
        System.out.println(MessageFormat.format("plain text", new Object[0]));
        MessageFormat f = new MessageFormat("{2}-{0}-{1}", Locale.US);
        StringBuffer buffer = new StringBuffer("<");
        FieldPosition pos = new FieldPosition(MessageFormat.Field.ARGUMENT);
        f.format(new Object[] { "a", "bb", "ccc" }, buffer, pos);
        System.out.println(buffer + " first argument at " + pos.getBeginIndex() + ".." + pos.getEndIndex());
    }

    static void subformats() {
        System.out.println("== subformats");
        MessageFormat f = new MessageFormat("{1,number} / {0} / {1} / {2,choice,0#a|1#b}", Locale.US);
        Format[] byIndex = f.getFormatsByArgumentIndex();
        Format[] byElement = f.getFormats();
        System.out.println(byIndex.length + " by index, " + byElement.length + " by element: "
            + (byIndex[0] == null) + " " + (byIndex[1] instanceof NumberFormat) + " " + (byElement[2] == null) + " "
            + (byIndex[2] instanceof ChoiceFormat));
        f.setFormatByArgumentIndex(1, new DecimalFormat("0.00"));
        System.out.println(f.toPattern() + " -> " + f.format(new Object[] { "x", 2, 1 }));
        f.setFormat(1, NumberFormat.getPercentInstance(Locale.US));
        System.out.println(f.toPattern() + " -> " + f.format(new Object[] { 0.5, 2, 1 }));
        f.setFormats(new Format[] { null, null, null, null, null });
        System.out.println(f.toPattern() + " -> " + f.format(new Object[] { 0.5, 2, 1 }));
        f.setFormatsByArgumentIndex(new Format[] { new DecimalFormat("#.0"), null });
        System.out.println(f.toPattern() + " -> " + f.format(new Object[] { 0.5, 2, 1 }));
        try {
            f.setFormat(4, null);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("setFormat past the elements -> ArrayIndexOutOfBoundsException");
        }
        f.setLocale(Locale.ROOT);
        System.out.println("locale " + f.getLocale() + " kept formats: " + f.format(new Object[] { 0.5, 2, 1 }));
        f.applyPattern("{0,number,currency}");
        System.out.println("root currency " + esc(f.format(new Object[] { 12.5 })) + " " + esc(f.toPattern()));
        MessageFormat english = new MessageFormat("{0,number,currency}", Locale.ENGLISH);
        System.out.println("english currency " + esc(english.format(new Object[] { 12.5 })));
    }

    static void parsing() throws Exception {
        System.out.println("== parsing");
        Object[][] cases = {
            { "{0} has {1,number,integer} files", "disk has 1,234 files" },
            { "{0} has {1,number,integer} files", "disk has many files" },
            { "{1}:{0}", "a:b:c" },
            { "x{0}", "y1" },
            { "{0}{1}", "ab" },
            { "{0,number}%", "12.5%" },
            { "{0,choice,0#none|1#one|2#two}!", "two!" },
            { "{0} and {0}", "a and b" },
            { "{2} end", "{2} end" },
            { "total: {0,number,#.##}", "total: -3.14159" },
            { "prefix", "prefix and more" },
            { "prefix", "other" },
        };
        for (Object[] c : cases) {
            MessageFormat f = new MessageFormat((String) c[0], Locale.US);
            ParsePosition pos = new ParsePosition(0);
            Object[] result = f.parse((String) c[1], pos);
            System.out.println(c[0] + " <- \"" + c[1] + "\": " + describe(result) + " index " + pos.getIndex()
                + " error " + pos.getErrorIndex());
        }
        MessageFormat f = new MessageFormat("{0}={1,number}", Locale.US);
        ParsePosition pos = new ParsePosition(4);
        System.out.println("from 4: " + describe(f.parse("....k=5", pos)) + " " + pos.getIndex());
        System.out.println("null source: " + describe(f.parse(null, new ParsePosition(0))));
        try {
            f.parse("no equals sign");
        } catch (ParseException e) {
            System.out.println("ParseException " + e.getMessage() + " at " + e.getErrorOffset());
        }
        System.out.println("parseObject: " + describe((Object[]) f.parseObject("k=-7")));
    }

    static void identity() {
        System.out.println("== identity");
        MessageFormat a = new MessageFormat("{0} of {1,number,integer}", Locale.US);
        MessageFormat b = new MessageFormat("{0} of {1,number,integer}", Locale.US);
        MessageFormat c = (MessageFormat) a.clone();
        System.out.println(a.equals(b) + " " + (a.hashCode() == b.hashCode()) + " " + a.equals(c) + " "
            + a.equals(new MessageFormat("{0} of {1}", Locale.US)) + " "
            + a.equals(new MessageFormat("{0} of {1,number,integer}", Locale.ENGLISH)));
        ((DecimalFormat) c.getFormats()[1]).setMaximumIntegerDigits(1);
        System.out.println("clone has its own subformats: " + a.format(new Object[] { "x", 42 }) + " / "
            + c.format(new Object[] { "x", 42 }));
        System.out.println("default locale " + new MessageFormat("{0}").getLocale());
    }
}
