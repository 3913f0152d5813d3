import java.text.AttributedCharacterIterator;
import java.text.ChoiceFormat;
import java.text.DateFormat;
import java.text.DecimalFormat;
import java.text.FieldPosition;
import java.text.Format;
import java.text.MessageFormat;
import java.text.ParseException;
import java.text.ParsePosition;
import java.text.SimpleDateFormat;
import java.util.ArrayList;
import java.util.Calendar;
import java.util.Collections;
import java.util.Date;
import java.util.GregorianCalendar;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.TimeZone;

// MessageFormat's date and time elements: every style keyword and SimpleDateFormat patterns,
// formatting, the canonical pattern text and its round trip, parsing back, subformat access
// and replacement, arguments of other types, attributed text, nested choices, clones and
// errors. The host java is asked for its older English locale data
// (java.locale.providers=COMPAT), which holds the Java 6 patterns and names; varne has only
// those.
public class MessageDates {
    static final long[] TIMES = { 0L, 1623752430123L, 1609459199999L, 951782400000L, -86400000L * 365 * 30 };

    static TimeZone zone(String id) {
        TimeZone z = TimeZone.getTimeZone(id);
        if (!z.getID().equals(id)) {
            System.out.println("MISSING ZONE " + id + " (is the tzdata package installed?)");
        }
        return z;
    }

    static String describe(Format f) {
        if (f == null) {
            return "null";
        }
        String name = f.getClass().getName();
        if (f instanceof SimpleDateFormat) {
            return name + "(" + ((SimpleDateFormat) f).toPattern() + ")";
        }
        if (f instanceof DecimalFormat) {
            return name + "(" + ((DecimalFormat) f).toPattern() + ")";
        }
        if (f instanceof ChoiceFormat) {
            return name + "(" + ((ChoiceFormat) f).toPattern() + ")";
        }
        return name;
    }

    static String describe(Format[] formats) {
        StringBuilder b = new StringBuilder("[");
        for (int i = 0; i < formats.length; i++) {
            b.append(i == 0 ? "" : ", ").append(describe(formats[i]));
        }
        return b.append(']').toString();
    }

    static String describe(Object[] values) {
        if (values == null) {
            return "null";
        }
        StringBuilder b = new StringBuilder("[");
        for (int i = 0; i < values.length; i++) {
            Object v = values[i];
            b.append(i == 0 ? "" : ", ");
            if (v instanceof Date) {
                b.append("Date ").append(((Date) v).getTime());
            } else if (v instanceof Calendar) {
                b.append("Calendar ").append(((Calendar) v).getTimeInMillis());
            } else {
                b.append(v == null ? "null" : v.getClass().getName() + " " + v);
            }
        }
        return b.append(']').toString();
    }

    static String parsed(MessageFormat f, String text) {
        ParsePosition pos = new ParsePosition(0);
        Object[] values = f.parse(text, pos);
        return describe(values) + " at " + pos.getIndex() + "/" + pos.getErrorIndex();
    }

    public static void main(String[] args) throws Exception {
        // The host's older English locale data: the patterns and names of Java 6.
        System.setProperty("java.locale.providers", "COMPAT");
        Locale.setDefault(Locale.US);
        TimeZone.setDefault(zone("UTC"));
        elements();
        arguments();
        subformats();
        parsing();
        attributes();
        identity();
        errors();
    }

    /** Each element formatted, its pattern text, the formats it made, and the round trips through both. */
    static void elements() {
        System.out.println("== elements");
        String[] patterns = { "{0,date}", "{0,date,short}", "{0,date,medium}", "{0,date,long}", "{0,date,full}",
            "{0,time}", "{0,time,short}", "{0,time,medium}", "{0,time,long}", "{0,time,full}", "{0, DATE , Short }",
            "{0,date,}", "{0,time,}", "{0,TIME,FULL}", "{0,date,yyyy-MM-dd}", "{0,time,HH:mm:ss.SSS}",
            "{0,time,h:mm a}", "{0,date,M/d/yy}", "{0,date,MMM d, yyyy}", "{0,date,EEE, MMM d, ''yy}",
            "{0,date,'o''clock' H}", "{0,date, yyyy }", "{0,date,yyyy'{'MM'}'dd}", "{0,date,dd{MM}yy}",
            "{0,time,hh 'o''clock' a, zzzz}", "'{0,date}' {0,date}", "it''s {0,date,short} at {0,time,short}",
            "{1,date,short} {0,time,long} {1,date,EEEE}", "{0} | {0,date}" };
        Locale[] locales = { Locale.US, Locale.ROOT, Locale.ENGLISH };
        for (Locale locale : locales) {
            System.out.println("locale [" + locale + "]");
            for (String p : patterns) {
                MessageFormat f = new MessageFormat(p, locale);
                StringBuilder b = new StringBuilder(" " + p + " -> " + f.toPattern() + " " + describe(f.getFormats()));
                for (long t : TIMES) {
                    Object[] arguments = { new Date(t), new Date(t + 86400000L * 40 + 3600000L * 13) };
                    String text = f.format(arguments);
                    String again = new MessageFormat(f.toPattern(), locale).format(arguments);
                    b.append("\n  ").append(text).append(again.equals(text) ? "" : " (pattern text gives " + again + ")")
                        .append(" << ").append(parsed(f, text));
                }
                System.out.println(b);
            }
        }
        TimeZone.setDefault(zone("America/New_York"));
        MessageFormat f = new MessageFormat("{0,date,full} {0,time,full} | {0,time,long} | {0,date,zzz Z}", Locale.US);
        for (long t : TIMES) {
            String text = f.format(new Object[] { new Date(t) });
            System.out.println("New York: " + text + " << " + parsed(f, text));
        }
        TimeZone.setDefault(zone("UTC"));
    }

    /** Arguments that are not dates, and elements that have no style. */
    static void arguments() {
        System.out.println("== arguments");
        MessageFormat f = new MessageFormat("[{0,date,yyyy-MM-dd HH:mm}] [{0,time}]", Locale.US);
        Object[] values = { new Date(TIMES[1]), Long.valueOf(TIMES[1]), Integer.valueOf(86400000),
            Double.valueOf(1.5e12), Float.valueOf(1.6e12f), null, "2021-06-15",
            new GregorianCalendar(2021, 5, 15), Boolean.TRUE };
        for (Object v : values) {
            try {
                System.out.println(describe(new Object[] { v }) + " -> " + f.format(new Object[] { v }));
            } catch (IllegalArgumentException e) {
                System.out.println(describe(new Object[] { v }) + " -> " + e.getClass().getName() + ": " + e.getMessage());
            }
        }
        MessageFormat plain = new MessageFormat("{0} and {1}", Locale.US);
        for (long t : TIMES) {
            String text = plain.format(new Object[] { new Date(t), new Date(t + 61000) });
            System.out.println("plain: " + text + " << " + parsed(plain, text));
        }
        System.out.println("static: " + MessageFormat.format("{0,date,long} {0,time,short} {1}", new Date(TIMES[1]),
            new Date(TIMES[2])));
        System.out.println("missing: " + new MessageFormat("{0,date} {2,time}", Locale.US).format(new Object[] { new Date(
            TIMES[1]) }));
        MessageFormat choice = new MessageFormat("{0,choice,0#no date|1#on {1,date,long} at {1,time,short}|1<{0} dates from {1,date,short}}",
            Locale.US);
        for (int n = 0; n < 3; n++) {
            System.out.println("choice: " + choice.format(new Object[] { Integer.valueOf(n), new Date(TIMES[1]) }));
        }
        StringBuffer into = new StringBuffer(">>");
        FieldPosition pos = new FieldPosition(MessageFormat.Field.ARGUMENT);
        new MessageFormat("at {0,time,short} on {0,date,short}", Locale.US).format(new Object[] { new Date(TIMES[1]) },
            into, pos);
        System.out.println("into: " + into + " argument " + pos.getBeginIndex() + ".." + pos.getEndIndex());
    }

    /** getFormats, setFormat and the rest, with the pattern text each gives. */
    static void subformats() {
        System.out.println("== subformats");
        MessageFormat f = new MessageFormat("{1,date,short}|{0,time}|{1}|{2,number}", Locale.US);
        System.out.println("formats " + describe(f.getFormats()) + " by argument " + describe(f.getFormatsByArgumentIndex()));
        Object[] arguments = { new Date(TIMES[1]), new Date(TIMES[3]), Integer.valueOf(7) };
        System.out.println("as made: " + f.toPattern() + " -> " + f.format(arguments));

        SimpleDateFormat zoned = new SimpleDateFormat("yyyy.MM.dd HH:mm z", Locale.US);
        zoned.setTimeZone(zone("Asia/Tokyo"));
        DateFormat shortTokyo = DateFormat.getTimeInstance(DateFormat.SHORT, Locale.US);
        shortTokyo.setTimeZone(zone("Asia/Tokyo"));
        DateFormat lenient = DateFormat.getDateInstance(DateFormat.LONG, Locale.US);
        lenient.setLenient(false);
        Format[][] replacements = {
            { DateFormat.getDateInstance(DateFormat.FULL, Locale.US) },
            { DateFormat.getTimeInstance(DateFormat.LONG, Locale.US) },
            { DateFormat.getDateTimeInstance(DateFormat.SHORT, DateFormat.SHORT, Locale.US) },
            { DateFormat.getDateInstance(DateFormat.MEDIUM, Locale.ROOT) },
            { new SimpleDateFormat("h:mm a", Locale.US) },
            { new SimpleDateFormat("MMM d, yyyy", Locale.US) },
            { new SimpleDateFormat("EEE 'at' HH, ''{''}", Locale.US) },
            { zoned }, { shortTokyo }, { lenient },
            { new DayCountFormat() } };
        for (Format[] r : replacements) {
            MessageFormat m = new MessageFormat("{0,date,short} x", Locale.US);
            m.setFormat(0, r[0]);
            String text = m.format(new Object[] { new Date(TIMES[1]) });
            String canonical = m.toPattern();
            MessageFormat again = new MessageFormat(canonical, Locale.US);
            System.out.println("set " + describe(r[0]) + ": " + canonical + " -> " + text + " / "
                + again.format(new Object[] { new Date(TIMES[1]) }) + " << " + parsed(m, text));
        }

        MessageFormat m = new MessageFormat("{0}-{1}-{0}", Locale.US);
        m.setFormatByArgumentIndex(0, DateFormat.getDateInstance(DateFormat.SHORT, Locale.US));
        System.out.println("by argument: " + m.toPattern() + " -> " + m.format(arguments));
        m.setFormatsByArgumentIndex(new Format[] { null, new SimpleDateFormat("HH", Locale.US) });
        System.out.println("all by argument: " + m.toPattern() + " -> " + m.format(arguments));
        m.setFormats(new Format[] { DateFormat.getTimeInstance(DateFormat.FULL, Locale.US) });
        System.out.println("all: " + m.toPattern() + " -> " + m.format(arguments) + " " + describe(m.getFormats()));

        // Subformats are made for the locale the format has when the pattern is applied.
        m = new MessageFormat("{0,date,long}", Locale.ENGLISH);
        m.setLocale(Locale.US);
        m.applyPattern("{0,date,long} {0,time,short}");
        System.out.println("pattern applied after setLocale: " + m.format(new Object[] { new Date(TIMES[1]) }) + " "
            + m.toPattern() + " " + m.getLocale());

        // A format taken out and changed in place changes the message.
        m = new MessageFormat("{0,time,HH:mm}", Locale.US);
        ((DateFormat) m.getFormats()[0]).setTimeZone(zone("Asia/Tokyo"));
        System.out.println("changed in place: " + m.format(new Object[] { new Date(TIMES[1]) }) + " " + m.toPattern());
    }

    /** A date format of its own: the whole days since 1970. */
    static class DayCountFormat extends DateFormat {
        DayCountFormat() {
            calendar = Calendar.getInstance(TimeZone.getTimeZone("UTC"), Locale.US);
            numberFormat = new DecimalFormat("0");
        }

        public StringBuffer format(Date date, StringBuffer out, FieldPosition pos) {
            return out.append("day ").append(date.getTime() / 86400000L);
        }

        public Date parse(String text, ParsePosition pos) {
            if (!text.startsWith("day ", pos.getIndex())) {
                pos.setErrorIndex(pos.getIndex());
                return null;
            }
            ParsePosition at = new ParsePosition(pos.getIndex() + 4);
            Number n = numberFormat.parse(text, at);
            if (n == null) {
                pos.setErrorIndex(at.getErrorIndex());
                return null;
            }
            pos.setIndex(at.getIndex());
            return new Date(n.longValue() * 86400000L);
        }
    }

    /** Texts read back: matches, the error index of a mismatch, and the exception of parse(String). */
    static void parsing() {
        System.out.println("== parsing");
        String[][] cases = {
            { "{0,date,short}", "6/15/21", "6/15/2021", "06/15/21", "13/45/21", "6-15-21", "", "x6/15/21" },
            { "{0,date,yyyy-MM-dd}!", "2021-06-15!", "2021-06-15", "2021-6-5!", "21-06-15!", "2021-06-15?" },
            { "on {0,date,long} at {0,time,short}.", "on June 15, 2021 at 10:20 AM.", "on June 15, 2021 at 10:20.",
                "on june 15, 2021 at 10:20 pm.", "on June 15 2021 at 10:20 AM." },
            { "{0,date,yyyyMMdd}{1,time,HHmm}", "202106151020", "2021061510", "20210615" },
            { "{0,time,HH:mm} {0,date,dd.MM.yyyy}", "10:20 15.06.2021", "10:20 x" },
            { "{0,date} - {1}", "Jun 15, 2021 - rest", "Jun 15, 2021 -", "Jun 15, 2021 - " },
            { "{0,date,full}", "Tuesday, June 15, 2021", "Monday, June 15, 2021", "June 15, 2021" },
            { "{0,time,full}", "10:20:30 AM UTC", "10:20:30 AM GMT+02:00", "10:20:30 AM" } };
        for (String[] c : cases) {
            MessageFormat f = new MessageFormat(c[0], Locale.US);
            StringBuilder b = new StringBuilder(c[0] + ":");
            for (int i = 1; i < c.length; i++) {
                b.append("\n [").append(c[i]).append("] ").append(parsed(f, c[i]));
                try {
                    b.append(" | ").append(describe(f.parse(c[i])));
                } catch (ParseException e) {
                    b.append(" | ParseException ").append(e.getMessage()).append(" at ").append(e.getErrorOffset());
                }
            }
            System.out.println(b);
        }
        MessageFormat f = new MessageFormat("{0,date,yyyy-MM-dd}", Locale.US);
        ParsePosition pos = new ParsePosition(4);
        System.out.println("from 4: " + describe(f.parse("xxx 2021-06-15 yyy", pos)) + " at " + pos.getIndex());
        pos = new ParsePosition(0);
        System.out.println("parseObject: " + describe((Object[]) f.parseObject("2021-06-15", pos)) + " at " + pos.getIndex());
        DateFormat strict = new SimpleDateFormat("yyyy-MM-dd", Locale.US);
        strict.setLenient(false);
        f.setFormat(0, strict);
        System.out.println("strict: " + parsed(f, "2021-02-30") + " lenient " + parsed(new MessageFormat(
            "{0,date,yyyy-MM-dd}", Locale.US), "2021-02-30"));
    }

    /** formatToCharacterIterator: the argument runs and the date fields inside them. */
    static void attributes() {
        System.out.println("== attributes");
        String[] patterns = { "at {0,time,short} on {0,date,long}!", "{0} / {1,date,yyyy}" };
        for (String p : patterns) {
            AttributedCharacterIterator it = new MessageFormat(p, Locale.US).formatToCharacterIterator(new Object[] {
                new Date(TIMES[1]), new Date(TIMES[3]) });
            StringBuilder b = new StringBuilder(p + ":");
            for (char c = it.first(); c != AttributedCharacterIterator.DONE; c = it.setIndex(it.getRunLimit())) {
                int start = it.getIndex();
                int limit = it.getRunLimit();
                StringBuilder text = new StringBuilder();
                for (int i = start; i < limit; i++) {
                    text.append(it.setIndex(i));
                }
                it.setIndex(start);
                List<String> keys = new ArrayList<String>();
                for (Map.Entry<AttributedCharacterIterator.Attribute, Object> e : it.getAttributes().entrySet()) {
                    keys.add(e.getKey() + "=" + e.getValue());
                }
                Collections.sort(keys);
                b.append(" [").append(text).append(' ').append(keys).append(']');
            }
            System.out.println(b);
        }
    }

    /** equals, hashCode and clone with date subformats. */
    static void identity() {
        System.out.println("== identity");
        MessageFormat a = new MessageFormat("{0,date,long} {0,time,HH:mm}", Locale.US);
        MessageFormat b = new MessageFormat("{0,date,long} {0,time,HH:mm}", Locale.US);
        MessageFormat c = new MessageFormat("{0,date,long} {0,time,HH:mm:ss}", Locale.US);
        MessageFormat d = new MessageFormat("{0,date,long} {0,date,HH:mm}", Locale.US);
        System.out.println("equal " + a.equals(b) + " hash " + (a.hashCode() == b.hashCode()) + ", other pattern "
            + a.equals(c) + ", date for time with a pattern " + a.equals(d));
        MessageFormat e = (MessageFormat) a.clone();
        ((DateFormat) e.getFormats()[1]).setTimeZone(zone("Asia/Tokyo"));
        Object[] arguments = { new Date(TIMES[1]) };
        System.out.println("clone changed: " + e.format(arguments) + ", original " + a.format(arguments) + ", equal "
            + a.equals(e) + " " + e.toPattern());
        System.out.println("getFormats gives the formats themselves: " + (a.getFormats()[0] == a.getFormats()[0]) + ", the same format "
            + a.getFormats()[0].equals(a.getFormats()[0]));
    }

    static void errors() {
        System.out.println("== errors");
        String[] patterns = { "{0,date,q}", "{0,time,yyyy-MM-dd'}", "{0,date,short", "{0,datetime}", "{0,date,Short,x}",
            "{0,time,'}", "{0,date,{}", "{0,date,medium}{1,time,aaa #}", "{0,date,short}{1,time,Q} {2" };
        for (String p : patterns) {
            try {
                MessageFormat f = new MessageFormat(p, Locale.US);
                System.out.println(p + " -> " + f.toPattern() + " " + describe(f.getFormats()) + " " + f.format(
                    new Object[] { new Date(TIMES[1]), new Date(TIMES[2]) }));
            } catch (IllegalArgumentException e) {
                System.out.println(p + " -> " + e.getClass().getName() + ": " + e.getMessage());
            }
        }
    }
}
