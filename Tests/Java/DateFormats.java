import java.text.AttributedCharacterIterator;
import java.text.CharacterIterator;
import java.text.DateFormat;
import java.text.DateFormatSymbols;
import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.text.FieldPosition;
import java.text.NumberFormat;
import java.text.ParseException;
import java.text.ParsePosition;
import java.text.SimpleDateFormat;
import java.util.Arrays;
import java.util.Calendar;
import java.util.Date;
import java.util.GregorianCalendar;
import java.util.Locale;
import java.util.Map;
import java.util.TimeZone;

// DateFormat and SimpleDateFormat: the styles of Locale.US and the root locale, every
// pattern letter at several counts formatted and parsed back, quoting, parse errors with
// their offsets, lenient and strict parsing, two-digit years, field positions and
// attributed text, localized patterns and changed symbols, and the number format that writes
// and reads the numbers of a date, as made and as a program sets it. The host java is asked for its
// older English locale data (java.locale.providers=COMPAT), which holds the Java 6
// patterns and names; varne has only those.
public class DateFormats {
    static final long[] TIMES = { 0L, 1623752430123L, 1609459199999L, 951782400000L, 1636264800000L,
        -12219292800000L, -62198755200000L, 4102444800000L };

    static TimeZone zone(String id) {
        TimeZone z = TimeZone.getTimeZone(id);
        if (!z.getID().equals(id)) {
            System.out.println("MISSING ZONE " + id + " (is the tzdata package installed?)");
        }
        return z;
    }

    static String parsed(DateFormat f, String text) {
        ParsePosition pos = new ParsePosition(0);
        Date d = f.parse(text, pos);
        return (d == null ? "null" : String.valueOf(d.getTime())) + " at " + pos.getIndex() + "/" + pos.getErrorIndex();
    }

    static void styles() {
        System.out.println("styles");
        int[] styles = { DateFormat.FULL, DateFormat.LONG, DateFormat.MEDIUM, DateFormat.SHORT };
        for (Locale l : new Locale[] { Locale.US, Locale.ROOT, Locale.ENGLISH }) {
            for (int s : styles) {
                DateFormat date = DateFormat.getDateInstance(s, l);
                DateFormat time = DateFormat.getTimeInstance(s, l);
                DateFormat both = DateFormat.getDateTimeInstance(s, s, l);
                System.out.println(l + " " + s + ": " + ((SimpleDateFormat) date).toPattern() + " | "
                    + ((SimpleDateFormat) time).toPattern() + " | " + ((SimpleDateFormat) both).toPattern());
                for (long t : new long[] { TIMES[1], TIMES[4] }) {
                    String text = both.format(new Date(t));
                    System.out.println("  " + text + " -> " + parsed(both, text));
                }
            }
        }
        System.out.println("defaults: " + DateFormat.getDateInstance().format(new Date(TIMES[1])) + " | "
            + DateFormat.getTimeInstance().format(new Date(TIMES[1])) + " | " + DateFormat.getDateTimeInstance()
                .format(new Date(TIMES[1])) + " | " + DateFormat.getInstance().format(new Date(TIMES[1])) + " | "
            + new SimpleDateFormat().toPattern() + " | " + DateFormat.getDateTimeInstance(DateFormat.LONG,
                DateFormat.SHORT).format(new Date(TIMES[1])));
        int[][] bad = { { 4, 0 }, { -1, 0 }, { 0, 5 }, { 0, -2 } };
        for (int[] b : bad) {
            try {
                DateFormat.getDateTimeInstance(b[0], b[1]);
            } catch (IllegalArgumentException e) {
                System.out.println(e.getMessage());
            }
        }
        try {
            DateFormat.getTimeInstance(7);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
    }

    static void letters() {
        System.out.println("letters");
        String letters = "GyMdkHmsSEDFwWahKzZ";
        for (String id : new String[] { "UTC", "America/New_York", "Europe/Berlin" }) {
            TimeZone z = zone(id);
            for (int i = 0; i < letters.length(); i++) {
                StringBuilder b = new StringBuilder(id + " " + letters.charAt(i) + ":");
                for (int count = 1; count <= 5; count++) {
                    StringBuilder p = new StringBuilder("'<'");
                    for (int k = 0; k < count; k++) {
                        p.append(letters.charAt(i));
                    }
                    SimpleDateFormat f = new SimpleDateFormat(p.append("'>'").toString(), Locale.US);
                    f.setTimeZone(z);
                    for (long t : TIMES) {
                        b.append(' ').append(f.format(new Date(t)));
                    }
                }
                System.out.println(b);
            }
        }
    }

    static void roundTrips() {
        System.out.println("round trips");
        String[] patterns = { "yyyy-MM-dd'T'HH:mm:ss.SSSZ", "EEE, d MMM yyyy HH:mm:ss z", "yyyyMMddHHmmssSSS",
            "EEEE, MMMM d, yyyy G h:mm:ss a zzzz", "dd.MM.yy kk:mm", "D/yyyy K a m s", "'week' w 'of' yyyy, E",
            "F E MMM yyyy", "W. EEE MM/yyyy H", "yyyy-MM-dd'T'HH:mm'Z'", "h 'o''clock' a, MMMMM dd yyyy", "yyMMdd HHmm" };
        String[] zones = { "UTC", "America/New_York", "Europe/Berlin", "Australia/Sydney" };
        for (String p : patterns) {
            for (String id : zones) {
                SimpleDateFormat f = new SimpleDateFormat(p, Locale.US);
                f.setTimeZone(zone(id));
                f.set2DigitYearStart(new Date(-631152000000L));
                StringBuilder b = new StringBuilder(p + " " + id + ":");
                for (long t : TIMES) {
                    if (p.contains("zzzz") && id.startsWith("Australia")) {
                        // The platform names Australian zones after their states.
                        continue;
                    }
                    String text = f.format(new Date(t));
                    b.append(" [").append(text).append("] ").append(parsed(f, text));
                }
                System.out.println(b);
            }
        }
    }

    static void parsing() {
        System.out.println("parsing");
        Object[][] cases = { { "yyyy MM", "2021  06" }, { "yyyy MM", "2021-06" }, { "yyyy-MM", "2021 -06" },
            { "yyyy-MM", " 2021- 06" }, { "yyyyMMdd", "20210615" }, { "yyyyMMdd", "2021615" }, { "yyyyMMdd", "20211" },
            { "HHmm", "1 2" }, { "'x'HHmm", "x 1" }, { "Hha", "110PM" }, { "yyyy", "-3" }, { "MM/dd/yy", "01/02/3" },
            { "MM/dd/yy", "01/02/-3" }, { "MM/dd/yyyy", "01/11/12" }, { "yyyy", "+3" }, { "yyyy", "1,000" },
            { "z", "GMT" }, { "z", "GMT+5" }, { "z", "GMT+5:30" }, { "z", "GMT-0530" }, { "z", "gmt+01:00" },
            { "z", "+0530" }, { "z", "-05" }, { "z", "EST" }, { "z", "EDT" }, { "z", "CST" },
            { "z", "Pacific Standard Time" }, { "z", "CET" }, { "z", "UTC" }, { "z", "XYZ" }, { "Z", "-0800" },
            { "Z", "GMT+01:00" }, { "Z", "+053" }, { "Z", "+2400" }, { "MMM", "jun" }, { "MMMM", "Jun" },
            { "MMM", "Ma" }, { "MM", "Jun" }, { "EEE MMM", "tue jun" }, { "E", "Tu" }, { "G yyyy", "bc 5" },
            { "h a", "12 AM" }, { "h a", "12 PM" }, { "k", "24" }, { "K", "12" }, { "H", "24" },
            { "dd.MM.yyyy", "15.06.2021xyz" }, { "dd.MM.yyyy", "15.06" }, { "'at' HH", "At 10" },
            { "yyyy''MM", "2021'06" }, { "D", "366" }, { "w yyyy", "10 2021" }, { "F E MM yyyy", "2 Tue 06 2021" },
            { "yyyyE", "2021Tue" } };
        for (Object[] c : cases) {
            SimpleDateFormat f = new SimpleDateFormat((String) c[0], Locale.US);
            f.setTimeZone(zone("UTC"));
            System.out.println(c[0] + " | " + c[1] + " -> " + parsed(f, (String) c[1]));
        }
        String[] strict = { "31.12.2021", "32.12.2021", "29.02.2021", "29.02.2020", "15.13.2021", "00.01.2021" };
        SimpleDateFormat f = new SimpleDateFormat("dd.MM.yyyy", Locale.US);
        f.setTimeZone(zone("UTC"));
        f.setLenient(false);
        System.out.println("lenient " + f.isLenient());
        for (String s : strict) {
            System.out.println("strict " + s + " -> " + parsed(f, s));
        }
        for (char c : "kh".toCharArray()) {
            SimpleDateFormat g = new SimpleDateFormat("'x'" + c + "'x'", Locale.US);
            g.setLenient(false);
            StringBuilder b = new StringBuilder("strict " + c + ":");
            for (int v : new int[] { 0, 1, 12, 13, 24, 25 }) {
                b.append(' ').append(v).append('=').append(parsed(g, "x" + v + "x"));
            }
            System.out.println(b);
        }
        try {
            f.parse("2021/06/15");
        } catch (ParseException e) {
            System.out.println(e.getMessage() + " offset " + e.getErrorOffset());
        }
        try {
            f.parseObject("nothing");
        } catch (ParseException e) {
            System.out.println(e.getMessage() + " offset " + e.getErrorOffset());
        }
        ParsePosition from = new ParsePosition(6);
        Date d = f.parse("date: 15.06.2021!", from);
        System.out.println("from index 6: " + d.getTime() + " " + from.getIndex() + "/" + from.getErrorIndex());
    }

    static void twoDigitYears() {
        System.out.println("two-digit years");
        SimpleDateFormat f = new SimpleDateFormat("MM/dd/yy", Locale.US);
        f.setTimeZone(zone("UTC"));
        GregorianCalendar start = new GregorianCalendar(zone("UTC"));
        start.clear();
        start.set(1997, Calendar.JUNE, 18);
        f.set2DigitYearStart(start.getTime());
        System.out.println("start " + f.get2DigitYearStart().getTime());
        for (String s : new String[] { "06/17/97", "06/18/97", "06/19/97", "01/01/00", "12/31/96", "01/01/98",
            "06/17/2097", "1/1/5", "01/01/005" }) {
            System.out.println(s + " -> " + parsed(f, s));
        }
    }

    static void patterns() {
        System.out.println("patterns");
        String[] bad = { "yyyy'", "q", "'", "abc", "a''b", "yyyy-MM-dd'T'HH:mm", "''" };
        for (String p : bad) {
            try {
                SimpleDateFormat f = new SimpleDateFormat(p, Locale.US);
                System.out.println(p + " ok " + f.toPattern() + " " + f.format(new Date(TIMES[1])));
            } catch (IllegalArgumentException e) {
                System.out.println(p + " " + e.getMessage());
            }
        }
        try {
            new SimpleDateFormat(null);
        } catch (NullPointerException e) {
            System.out.println("null pattern: NullPointerException");
        }
        SimpleDateFormat f = new SimpleDateFormat("yyyy", Locale.US);
        f.applyPattern("'quoted ''text''' HH");
        System.out.println(f.toPattern() + " -> " + f.format(new Date(0)) + " hash " + (f.hashCode() == f.toPattern()
            .hashCode()));
        try {
            f.format("text");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        System.out.println("a Number formats as its time: " + f.format(Long.valueOf(3600000L)));
    }

    static void fieldsAndSymbols() {
        System.out.println("fields and symbols");
        TimeZone.setDefault(zone("America/New_York"));
        String[] patterns = { "yyyy-MM-dd'T'HH:mm:ss.SSSZ", "EEEE, MMMM d, yyyy G 'at' h:mm:ss a zzzz", "kk KK hh HH",
            "w W D F E" };
        for (String p : patterns) {
            SimpleDateFormat f = new SimpleDateFormat(p, Locale.US);
            AttributedCharacterIterator it = f.formatToCharacterIterator(new Date(TIMES[1]));
            StringBuilder b = new StringBuilder(p + ":");
            for (char c = it.first(); c != CharacterIterator.DONE; c = it.next()) {
                b.append(c);
            }
            it.first();
            while (it.getIndex() < it.getEndIndex()) {
                int limit = it.getRunLimit();
                b.append(" [").append(it.getIndex()).append(',').append(limit).append(')');
                for (Map.Entry<AttributedCharacterIterator.Attribute, Object> e : it.getAttributes().entrySet()) {
                    b.append(e.getKey()).append(e.getValue() == e.getKey() ? "" : "?");
                }
                it.setIndex(limit);
            }
            System.out.println(b);
            b.setLength(0);
            for (int fld = 0; fld <= DateFormat.TIMEZONE_FIELD; fld++) {
                FieldPosition pos = new FieldPosition(fld);
                f.format(new Date(TIMES[1]), new StringBuffer(">>"), pos);
                b.append(' ').append(fld).append(':').append(pos.getBeginIndex()).append('-').append(pos.getEndIndex());
            }
            FieldPosition byAttribute = new FieldPosition(DateFormat.Field.TIME_ZONE);
            f.format(new Date(0), new StringBuffer(), byAttribute);
            System.out.println(" " + b + " zone " + byAttribute.getBeginIndex() + "-" + byAttribute.getEndIndex());
        }
        System.out.println(DateFormat.Field.ofCalendarField(Calendar.HOUR_OF_DAY) + " " + DateFormat.Field.ofCalendarField(
            Calendar.ZONE_OFFSET) + " " + DateFormat.Field.HOUR1.getCalendarField() + " " + DateFormat.Field.AM_PM
                .getCalendarField());
        try {
            DateFormat.Field.ofCalendarField(17);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        DateFormatSymbols s = new DateFormatSymbols(Locale.US);
        System.out.println(Arrays.toString(s.getMonths()) + Arrays.toString(s.getShortWeekdays()) + Arrays.toString(s
            .getEras()) + s.getLocalPatternChars() + Arrays.toString(s.getAmPmStrings()));
        s.setMonths(new String[] { "Jan1", "Feb2", "Mar3", "Apr4", "May5", "Jun6", "Jul7", "Aug8", "Sep9", "Oct10",
            "Nov11", "Dec12", "" });
        s.setShortWeekdays(new String[] { "", "S", "M", "T", "W", "Th", "F", "Sa" });
        s.setAmPmStrings(new String[] { "morning", "evening" });
        s.setEras(new String[] { "before", "after" });
        s.setLocalPatternChars("GuMtkHmsSEDFwWahKzZ");
        SimpleDateFormat f = new SimpleDateFormat("", s);
        f.applyLocalizedPattern("G uuuu MMMM EEE a");
        System.out.println(f.format(new Date(TIMES[1])) + " | " + f.toPattern() + " | " + f.toLocalizedPattern());
        f.applyLocalizedPattern("uuuu/tt 'yy' MMMM");
        System.out.println(f.toPattern() + " | " + f.format(new Date(0)) + " | " + parsed(f, "2021/15 yy Jun6"));
        try {
            f.applyLocalizedPattern("yyyy");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        s.setZoneStrings(new String[][] { { "America/New_York", "Eastern Winter", "EW", "Eastern Summer", "ES" } });
        f = new SimpleDateFormat("z zzzz", s);
        System.out.println(f.format(new Date(0)) + " | " + f.format(new Date(TIMES[1])) + " | " + parsed(f,
            "ES Eastern Summer"));
        f.setTimeZone(zone("UTC"));
        System.out.println("a zone without strings: " + f.format(new Date(0)));
        System.out.println(Arrays.deepToString(s.getZoneStrings()) + " equal to a copy " + s.equals(s.clone())
            + ", defaults equal " + new DateFormatSymbols().equals(new DateFormatSymbols(Locale.US)));
        SimpleDateFormat a = new SimpleDateFormat("yyyy", Locale.US);
        SimpleDateFormat b2 = (SimpleDateFormat) a.clone();
        System.out.println("clone equal " + a.equals(b2));
        b2.setTimeZone(zone("Europe/Berlin"));
        System.out.println("other zone equal " + a.equals(b2) + ", a's zone " + a.getTimeZone().getID());
        Calendar own = new GregorianCalendar(zone("Australia/Sydney"), Locale.US);
        a.setCalendar(own);
        a.applyPattern("yyyy-MM-dd HH:mm z");
        System.out.println("own calendar " + a.format(new Date(TIMES[1])) + " " + (a.getCalendar() == own));
    }

    /** A number format of its own: shows the digit limits it is given, reads "n" as 7 and "x" as 2.75. */
    static class MarkingFormat extends NumberFormat {
        public StringBuffer format(double number, StringBuffer out, FieldPosition pos) {
            return out.append("d(").append(number).append(')');
        }

        public StringBuffer format(long number, StringBuffer out, FieldPosition pos) {
            return out.append("l(").append(number).append(',').append(getMinimumIntegerDigits()).append(',')
                .append(getMaximumIntegerDigits()).append(')');
        }

        public Number parse(String text, ParsePosition pos) {
            int at = pos.getIndex();
            if (text.startsWith("n", at) || text.startsWith("x", at)) {
                pos.setIndex(at + 1);
                return text.charAt(at) == 'n' ? (Number) Long.valueOf(7) : (Number) Double.valueOf(2.75);
            }
            pos.setErrorIndex(at);
            return null;
        }
    }

    /** A date format of its own: the time in milliseconds by its number format. */
    static class MillisFormat extends DateFormat {
        MillisFormat(NumberFormat numbers) {
            calendar = Calendar.getInstance(TimeZone.getTimeZone("UTC"), Locale.US);
            numberFormat = numbers;
        }

        public StringBuffer format(Date date, StringBuffer out, FieldPosition pos) {
            return numberFormat.format(date.getTime(), out, pos);
        }

        public Date parse(String text, ParsePosition pos) {
            Number n = numberFormat.parse(text, pos);
            return n == null ? null : new Date(n.longValue());
        }
    }

    static String escaped(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            b.append(c < 127 ? String.valueOf(c) : "\\u" + Integer.toHexString(c));
        }
        return b.toString();
    }

    static String describe(NumberFormat f) {
        String text = f.getClass().getName() + " grouping " + f.isGroupingUsed() + " integer only "
            + f.isParseIntegerOnly() + " integer digits " + f.getMinimumIntegerDigits() + ".."
            + f.getMaximumIntegerDigits() + " fraction digits " + f.getMinimumFractionDigits() + ".."
            + f.getMaximumFractionDigits();
        if (f instanceof DecimalFormat) {
            DecimalFormat d = (DecimalFormat) f;
            text += " " + d.toPattern() + " " + d.isDecimalSeparatorAlwaysShown() + " " + d.getRoundingMode();
        }
        return text;
    }

    static String parsedDate(DateFormat f, String text) {
        ParsePosition pos = new ParsePosition(0);
        Date d = f.parse(text, pos);
        SimpleDateFormat full = new SimpleDateFormat("G yyyy-MM-dd HH:mm:ss", Locale.US);
        full.setTimeZone(TimeZone.getTimeZone("UTC"));
        return (d == null ? "null" : full.format(d)) + " at " + pos.getIndex() + "/" + pos.getErrorIndex();
    }

    static void numberFormats() {
        System.out.println("number formats");
        TimeZone.setDefault(zone("UTC"));
        DateFormat[] made = { new SimpleDateFormat("y", Locale.US), new SimpleDateFormat("y", Locale.ROOT),
            new SimpleDateFormat("y", Locale.GERMANY), new SimpleDateFormat("y"),
            new SimpleDateFormat("y", new DateFormatSymbols(Locale.US)), new SimpleDateFormat(),
            DateFormat.getDateInstance(DateFormat.SHORT, Locale.US), DateFormat.getTimeInstance(), DateFormat.getInstance() };
        for (DateFormat f : made) {
            NumberFormat n = f.getNumberFormat();
            NumberFormat integers = NumberFormat.getIntegerInstance(Locale.US);
            integers.setGroupingUsed(false);
            System.out.println(describe(n) + " | same each time " + (n == f.getNumberFormat())
                + " | the integer format without grouping " + n.equals(integers));
        }

        // Formatting: small and four-digit numbers are written without the number format, with the
        // zero digit it had when the first number was written; others go through it.
        DecimalFormatSymbols arabic = new DecimalFormatSymbols(Locale.US);
        arabic.setZeroDigit('\u0660');
        NumberFormat grouping = NumberFormat.getIntegerInstance(Locale.US);
        Object[][] formats = { { "#,##0", new DecimalFormat("#,##0") }, { "#,##0.00", new DecimalFormat("#,##0.00") },
            { "0000", new DecimalFormat("0000") }, { "arabic digits", new DecimalFormat("0", arabic) },
            { "<0>", new DecimalFormat("'<'0'>'") }, { "0.0##E0", new DecimalFormat("0.0##E0") },
            { "percent", NumberFormat.getPercentInstance(Locale.US) }, { "integer with grouping", grouping },
            { "marking", new MarkingFormat() } };
        String pattern = "y yy yyy yyyy yyyyy M MM d ddd H HH k K h m mm s ss S SS SSS SSSS D DDDD F w W E Z z";
        long[] times = { TIMES[1], TIMES[5], TIMES[6], TIMES[7], 946684799999L };
        for (Object[] c : formats) {
            for (int round = 0; round < 2; round++) {
                SimpleDateFormat f = new SimpleDateFormat(pattern, Locale.US);
                if (round == 1) {
                    // The zero digit is taken when the first number is written.
                    f.format(new Date(0));
                }
                NumberFormat n = (NumberFormat) ((NumberFormat) c[1]).clone();
                f.setNumberFormat(n);
                StringBuilder b = new StringBuilder(c[0] + (round == 0 ? " set first:" : " set after use:"));
                for (long t : times) {
                    b.append(" [").append(escaped(f.format(new Date(t)))).append(']');
                }
                System.out.println(b + " then " + n.getMinimumIntegerDigits() + ".." + n.getMaximumIntegerDigits());
            }
        }
        SimpleDateFormat f = new SimpleDateFormat("yyyy-MM-dd HH:mm:ss.SSS DDD", Locale.US);
        f.getNumberFormat().setGroupingUsed(true);
        ((DecimalFormat) f.getNumberFormat()).setGroupingSize(1);
        f.getNumberFormat().setMinimumFractionDigits(1);
        System.out.println("changed in place: " + f.format(new Date(TIMES[1])) + " | " + describe(f.getNumberFormat()));
        f = new SimpleDateFormat("dd", Locale.US);
        ((DecimalFormat) f.getNumberFormat()).setDecimalFormatSymbols(arabic);
        System.out.println("symbols changed before use: " + escaped(f.format(new Date(TIMES[1]))));
        SimpleDateFormat unused = (SimpleDateFormat) new SimpleDateFormat("dd", Locale.US).clone();
        unused.setNumberFormat(new DecimalFormat("0", arabic));
        f = new SimpleDateFormat("dd", Locale.US);
        f.format(new Date(0));
        SimpleDateFormat used = (SimpleDateFormat) f.clone();
        used.setNumberFormat(new DecimalFormat("0", arabic));
        System.out.println("clones: unused " + escaped(unused.format(new Date(TIMES[1]))) + ", used "
            + escaped(used.format(new Date(TIMES[1]))));
        f.setNumberFormat(null);
        System.out.println("no number format: small numbers " + f.format(new Date(TIMES[1])) + ", " + f
            .getNumberFormat());
        f.applyPattern("DDD");
        try {
            f.format(new Date(TIMES[1]));
        } catch (NullPointerException e) {
            System.out.println("no number format: others NullPointerException");
        }

        // Parsing: every number is read by the number format.
        Object[] readers = { null, new DecimalFormat("#,##0"), new DecimalFormat("#,##0.00"),
            new DecimalFormat("0", arabic), new DecimalFormat("'<'0'>'"), new DecimalFormat("0;(0)"),
            NumberFormat.getPercentInstance(Locale.US), new MarkingFormat() };
        String[][] cases = {
            { "yyyy-MM-dd", "2021-06-15", "\u0662\u0660\u0662\u0661-\u0660\u0666-15", "-5-06-15",
                "4294969317-01-01", "2021- 06-15", "2,021-06-15", "2021.7-06-15", "<2021>-<06>-<15>", "(5)-06-15",
                "n-n-x", "2021%-06-15", "10E1-1-1", "1e1-1-1" },
            { "yyyyMMdd", "20210615", "2021615", "2,0210615", "2021 06 15", "-2021-6-1" },
            { "HH:mm", "10:20", "10.5:20", "1,0:20", "10.:20", "10E1:20", "-1:20" },
            { "yy MM", "21 06", "021 06", "-21 06", "2 06", "\u0662\u0661 06", "<21> 06", "n x" } };
        for (Object reader : readers) {
            System.out.println(reader == null ? "made" : reader instanceof DecimalFormat ? ((DecimalFormat) reader)
                .toPattern() : reader.getClass().getName());
            for (String[] c : cases) {
                SimpleDateFormat p = new SimpleDateFormat(c[0], Locale.US);
                if (reader != null) {
                    p.setNumberFormat((NumberFormat) ((NumberFormat) reader).clone());
                }
                StringBuilder b = new StringBuilder(" " + c[0] + ":");
                for (int i = 1; i < c.length; i++) {
                    b.append(" [").append(escaped(c[i])).append("] ").append(parsedDate(p, c[i]));
                }
                System.out.println(b);
            }
        }
        // A negative format ending in the minus sign: a minus that the pattern has after the number
        // is its separator unless a second one follows.
        DecimalFormatSymbols tilde = new DecimalFormatSymbols(Locale.US);
        tilde.setMinusSign('~');
        Object[][] minus = { { "yyyy-MM-dd", "0;0-", null, "2021-06-15" }, { "yyyy-MM-dd", "0;0-", null, "2021--06-15" },
            { "yyyy-MM-dd", "0;0-", null, "2021-" }, { "yyyy-MM-dd", "0;0-", null, "2021-06-15-" },
            { "yyyy/MM/dd", "0;0-", null, "2021-/06/15" }, { "yyyy MM dd", "0;0-", null, "2021- 06 15" },
            { "yyyy-MM-dd", "0;-0", null, "-2021-06-15" }, { "yyyy-MM-dd", "0;0'-'", null, "2021-06-15" },
            { "yyyy~MM~dd", "0;0-", tilde, "2021~06~15" }, { "yyyy-MM-dd", "0;0-", tilde, "2021~-06-15" },
            { "yyyy~MM~dd", "0;0'~'", tilde, "2021~06~15" }, { "yyyyMMdd", "0;0-", null, "202-06-1" } };
        for (Object[] c : minus) {
            SimpleDateFormat p = new SimpleDateFormat((String) c[0], Locale.US);
            p.setNumberFormat(c[2] == null ? new DecimalFormat((String) c[1]) : new DecimalFormat((String) c[1],
                (DecimalFormatSymbols) c[2]));
            System.out.println(" " + c[0] + " by " + c[1] + (c[2] == null ? "" : " with ~") + ": [" + c[3] + "] "
                + parsedDate(p, (String) c[3]));
        }

        // equals, hashCode and clone take the number format in.
        SimpleDateFormat x = new SimpleDateFormat("yyyy SSS", Locale.US);
        SimpleDateFormat y = new SimpleDateFormat("yyyy SSS", Locale.US);
        StringBuilder b = new StringBuilder("equal when made " + x.equals(y));
        x.format(new Date(TIMES[1]));
        b.append(", after one wrote milliseconds ").append(x.equals(y));
        y.format(new Date(TIMES[1]));
        b.append(", after both ").append(x.equals(y));
        y.getNumberFormat().setGroupingUsed(true);
        b.append(", grouping differs ").append(x.equals(y)).append(" hash ").append(x.hashCode() == y.hashCode());
        SimpleDateFormat z = (SimpleDateFormat) x.clone();
        b.append(", clone equal ").append(x.equals(z)).append(" own number format ").append(
            z.getNumberFormat() != x.getNumberFormat());
        z.getNumberFormat().setGroupingUsed(true);
        b.append(" original grouping ").append(x.getNumberFormat().isGroupingUsed());
        NumberFormat shared = new DecimalFormat("0");
        x.setNumberFormat(shared);
        b.append(", set keeps the object ").append(x.getNumberFormat() == shared);
        System.out.println(b);
        MillisFormat m1 = new MillisFormat(new DecimalFormat("0"));
        MillisFormat m2 = new MillisFormat(new DecimalFormat("#,##0"));
        MillisFormat m3 = (MillisFormat) m1.clone();
        System.out.println("own date format: hash of its number format " + (m1.hashCode() == m1.getNumberFormat()
            .hashCode()) + " " + (m2.hashCode() == m2.getNumberFormat().hashCode()) + ", equal " + m1.equals(m2) + " "
            + m1.equals(new MillisFormat(new DecimalFormat("0"))) + ", clone " + m1.equals(m3) + " own number format "
            + (m3.getNumberFormat() != m1.getNumberFormat()) + ", " + m2.format(new Date(TIMES[1])) + " "
            + parsedDate(m2, "1,623,752,430,123"));
    }

    public static void main(String[] args) {
        // The host's older English locale data: the patterns and names of Java 6.
        System.setProperty("java.locale.providers", "COMPAT");
        TimeZone.setDefault(TimeZone.getTimeZone("UTC"));
        styles();
        letters();
        roundTrips();
        parsing();
        twoDigitYears();
        patterns();
        fieldsAndSymbols();
        numberFormats();
    }
}
