package java.text;

import java.util.Calendar;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

/**
 * Dates as text by a pattern of letters: G era, y year, M month, w week in year, W week in
 * month, D day in year, d day in month, F day of week in month, E day of week, a AM/PM,
 * H hour 0-23, k hour 1-24, K hour 0-11, h hour 1-12, m minute, s second, S millisecond,
 * z time zone name, Z RFC 822 zone ("-0800"). Other letters are not allowed; text in
 * single quotes is literal, and '' is a quote. The number of letters gives the least
 * number of digits, for text four or more letters give the full form and fewer the short
 * one, two y give the year's last two digits, and three or more M give the month's name.
 *
 * Numbers are written and read by the number format, at first the locale's integer format
 * without grouping. Like the platform, the format writes numbers below 100 with one or two
 * letters, and four-digit numbers with four letters or as a two-letter year, itself, in
 * the digits from the number format's zero digit on, taken when it first writes a number
 * (while the number format is a DecimalFormat); it gives every other number to the number
 * format with the letters' count as the least number of integer digits (and at most two for
 * a two-letter year).
 */
public class SimpleDateFormat extends DateFormat {
    private static final long serialVersionUID = 4774881970558875024L;

    /** The DateFormat.Field of each pattern letter of DateFormatSymbols.PATTERN_CHARS. */
    static final Field[] FIELDS = { Field.ERA, Field.YEAR, Field.MONTH, Field.DAY_OF_MONTH, Field.HOUR_OF_DAY1,
        Field.HOUR_OF_DAY0, Field.MINUTE, Field.SECOND, Field.MILLISECOND, Field.DAY_OF_WEEK, Field.DAY_OF_YEAR,
        Field.DAY_OF_WEEK_IN_MONTH, Field.WEEK_OF_YEAR, Field.WEEK_OF_MONTH, Field.AM_PM, Field.HOUR1, Field.HOUR0,
        Field.TIME_ZONE, Field.TIME_ZONE };
    /** The Calendar field each pattern letter shows. */
    static final int[] CALENDAR_FIELDS = { Calendar.ERA, Calendar.YEAR, Calendar.MONTH, Calendar.DATE,
        Calendar.HOUR_OF_DAY, Calendar.HOUR_OF_DAY, Calendar.MINUTE, Calendar.SECOND, Calendar.MILLISECOND,
        Calendar.DAY_OF_WEEK, Calendar.DAY_OF_YEAR, Calendar.DAY_OF_WEEK_IN_MONTH, Calendar.WEEK_OF_YEAR,
        Calendar.WEEK_OF_MONTH, Calendar.AM_PM, Calendar.HOUR, Calendar.HOUR, Calendar.ZONE_OFFSET,
        Calendar.ZONE_OFFSET };

    private String pattern;
    private DateFormatSymbols formatData;
    private Date defaultCenturyStart;
    private transient int defaultCenturyStartYear;
    /** The zero digit of numbers written without the number format; 0 until the first. */
    private transient char zeroDigit;
    /**
     * The pattern compiled: per item, the letter's index in PATTERN_CHARS (or -1 for
     * literal text), its count, and the literal text.
     */
    transient int[] letters;
    transient int[] counts;
    transient String[] texts;

    public SimpleDateFormat() {
        this(DateFormat.pattern(SHORT, SHORT), Locale.getDefault());
    }

    public SimpleDateFormat(String pattern) {
        this(pattern, Locale.getDefault());
    }

    public SimpleDateFormat(String pattern, Locale locale) {
        this(pattern, new DateFormatSymbols(locale), locale);
    }

    public SimpleDateFormat(String pattern, DateFormatSymbols formatSymbols) {
        this(pattern, (DateFormatSymbols) formatSymbols.clone(), Locale.getDefault());
    }

    private SimpleDateFormat(String pattern, DateFormatSymbols symbols, Locale locale) {
        if (pattern == null || locale == null) {
            throw new NullPointerException();
        }
        formatData = symbols;
        calendar = Calendar.getInstance(TimeZone.getDefault(), locale);
        numberFormat = NumberFormat.getIntegerInstance(locale);
        numberFormat.setGroupingUsed(false);
        compile(pattern);
        this.pattern = pattern;
        calendar.add(Calendar.YEAR, -80);
        parseAmbiguousDatesAsAfter(calendar.getTime());
    }

    private void parseAmbiguousDatesAsAfter(Date startDate) {
        defaultCenturyStart = startDate;
        calendar.setTime(startDate);
        defaultCenturyStartYear = calendar.get(Calendar.YEAR);
    }

    public void set2DigitYearStart(Date startDate) {
        parseAmbiguousDatesAsAfter(new Date(startDate.getTime()));
    }

    public Date get2DigitYearStart() {
        return (Date) defaultCenturyStart.clone();
    }

    Date defaultCenturyStart() {
        return defaultCenturyStart;
    }

    int defaultCenturyStartYear() {
        return defaultCenturyStartYear;
    }

    DateFormatSymbols symbols() {
        return formatData;
    }

    // Patterns ------------------------------------------------------------------------------

    /** Compiles a pattern of standard letters, or IllegalArgumentException for a bad one. */
    private void compile(String p) {
        int n = p.length();
        int[] l = new int[n + 1];
        int[] c = new int[n + 1];
        String[] t = new String[n + 1];
        int items = 0;
        StringBuilder literal = new StringBuilder();
        boolean quoted = false;
        for (int i = 0; i < n; i++) {
            char ch = p.charAt(i);
            if (ch == '\'') {
                if (i + 1 < n && p.charAt(i + 1) == '\'') {
                    literal.append('\'');
                    i++;
                } else {
                    quoted = !quoted;
                }
            } else if (!quoted && (ch >= 'a' && ch <= 'z' || ch >= 'A' && ch <= 'Z')) {
                int letter = DateFormatSymbols.PATTERN_CHARS.indexOf(ch);
                if (letter < 0) {
                    throw new IllegalArgumentException("Illegal pattern character '" + ch + "'");
                }
                if (literal.length() > 0) {
                    l[items] = -1;
                    t[items++] = literal.toString();
                    literal.setLength(0);
                }
                int count = 1;
                while (i + 1 < n && p.charAt(i + 1) == ch) {
                    count++;
                    i++;
                }
                l[items] = letter;
                c[items++] = count;
            } else {
                literal.append(ch);
            }
        }
        if (quoted) {
            throw new IllegalArgumentException("Unterminated quote");
        }
        if (literal.length() > 0) {
            l[items] = -1;
            t[items++] = literal.toString();
        }
        letters = new int[items];
        counts = new int[items];
        texts = new String[items];
        System.arraycopy(l, 0, letters, 0, items);
        System.arraycopy(c, 0, counts, 0, items);
        System.arraycopy(t, 0, texts, 0, items);
    }

    /**
     * The pattern with its letters changed from one set of pattern letters to another;
     * quoted text is kept. A letter outside the first set is refused.
     */
    private static String translate(String p, String from, String to) {
        StringBuilder out = new StringBuilder(p.length());
        boolean quoted = false;
        for (int i = 0; i < p.length(); i++) {
            char ch = p.charAt(i);
            if (ch == '\'') {
                quoted = !quoted;
            } else if (!quoted && (ch >= 'a' && ch <= 'z' || ch >= 'A' && ch <= 'Z')) {
                int at = from.indexOf(ch);
                if (at < 0 || at >= to.length()) {
                    // The platform's text, two blanks and all.
                    throw new IllegalArgumentException("Illegal pattern  character '" + ch + "'");
                }
                ch = to.charAt(at);
            }
            out.append(ch);
        }
        if (quoted) {
            throw new IllegalArgumentException("Unterminated quote");
        }
        return out.toString();
    }

    public String toPattern() {
        return pattern;
    }

    public String toLocalizedPattern() {
        return translate(pattern, DateFormatSymbols.PATTERN_CHARS, formatData.getLocalPatternChars());
    }

    public void applyPattern(String pattern) {
        compile(pattern);
        this.pattern = pattern;
    }

    public void applyLocalizedPattern(String pattern) {
        String standard = translate(pattern, formatData.getLocalPatternChars(), DateFormatSymbols.PATTERN_CHARS);
        compile(standard);
        this.pattern = standard;
    }

    public DateFormatSymbols getDateFormatSymbols() {
        return (DateFormatSymbols) formatData.clone();
    }

    public void setDateFormatSymbols(DateFormatSymbols newFormatSymbols) {
        formatData = (DateFormatSymbols) newFormatSymbols.clone();
    }

    // Formatting -------------------------------------------------------------------------------

    /**
     * Formats the date; the position receives the first field of its number or attribute
     * ('z' and 'Z' are both TIMEZONE_FIELD).
     */
    public StringBuffer format(Date date, StringBuffer toAppendTo, FieldPosition pos) {
        pos.setBeginIndex(0);
        pos.setEndIndex(0);
        calendar.setTime(date);
        boolean found = false;
        for (int i = 0; i < letters.length; i++) {
            int letter = letters[i];
            if (letter < 0) {
                toAppendTo.append(texts[i]);
                continue;
            }
            int start = toAppendTo.length();
            formatField(letter, counts[i], toAppendTo);
            if (!found && (pos.getField() == Math.min(letter, TIMEZONE_FIELD)
                || pos.getFieldAttribute() == FIELDS[letter])) {
                pos.setBeginIndex(start);
                pos.setEndIndex(toAppendTo.length());
                found = true;
            }
        }
        return toAppendTo;
    }

    private void formatField(int letter, int count, StringBuffer out) {
        int value = calendar.get(CALENDAR_FIELDS[letter]);
        switch (DateFormatSymbols.PATTERN_CHARS.charAt(letter)) {
        case 'G':
            out.append(formatData.eras[value]);
            break;
        case 'y':
            if (count == 2) {
                number(out, value, 2, 2);
            } else {
                number(out, value, count, Integer.MAX_VALUE);
            }
            break;
        case 'M':
            if (count >= 4) {
                out.append(formatData.months[value]);
            } else if (count == 3) {
                out.append(formatData.shortMonths[value]);
            } else {
                number(out, value + 1, count, Integer.MAX_VALUE);
            }
            break;
        case 'k':
            number(out, value == 0 ? 24 : value, count, Integer.MAX_VALUE);
            break;
        case 'h':
            number(out, value == 0 ? 12 : value, count, Integer.MAX_VALUE);
            break;
        case 'E':
            out.append(count >= 4 ? formatData.weekdays[value] : formatData.shortWeekdays[value]);
            break;
        case 'a':
            out.append(formatData.ampms[value]);
            break;
        case 'z':
            out.append(zoneName(count >= 4));
            break;
        case 'Z':
            rfcZone(out);
            break;
        default:
            number(out, value, count, Integer.MAX_VALUE);
        }
    }

    /**
     * A number of the date with at least min and at most max digits (max is 2 or unlimited).
     * Numbers that the platform writes itself are written here too; the rest go to the number
     * format, whose digit limits are set to min and max as the platform sets them. The
     * constructor's integer format gets its digits written here as it would write them.
     */
    private void number(StringBuffer out, int value, int min, int max) {
        if (zeroDigit == 0 && numberFormat instanceof DecimalFormat) {
            zeroDigit = ((DecimalFormat) numberFormat).zeroDigit();
        }
        if (zeroDigit != 0 && value >= 0) {
            if (value < 100 && (min == 1 || min == 2)) {
                digits(out, value, min, zeroDigit);
                return;
            }
            if (value >= 1000 && value < 10000 && (min == 4 || min == 2 && max == 2)) {
                digits(out, min == 4 ? value : value % 100, min, zeroDigit);
                return;
            }
        }
        NumberFormat format = numberFormat;
        format.setMinimumIntegerDigits(min);
        format.setMaximumIntegerDigits(max);
        if (value >= 0 && format.getClass() == DecimalFormat.class && ((DecimalFormat) format).writesPlainIntegers()) {
            // Its longest text is the low max digits, its shortest as many digits as it allows.
            int least = Math.min(min, DecimalFormat.DOUBLE_INTEGER_DIGITS);
            digits(out, max == 2 ? value % 100 : value, least, ((DecimalFormat) format).zeroDigit());
        } else {
            format.format((long) value, out, new FieldPosition(0));
        }
    }

    /** A value that is not negative in digits from the zero digit on, at least least of them. */
    private static void digits(StringBuffer out, int value, int least, char zero) {
        int length = 1;
        for (int rest = value / 10; rest > 0; rest /= 10) {
            length++;
        }
        for (int i = length; i < least; i++) {
            out.append(zero);
        }
        int power = 1;
        for (int i = 1; i < length; i++) {
            power *= 10;
        }
        for (; power > 0; power /= 10) {
            out.append((char) (zero + value / power % 10));
        }
    }

    /** The zone's name: from the set zone strings when there are any, else its own. */
    private String zoneName(boolean full) {
        TimeZone zone = calendar.getTimeZone();
        boolean daylight = calendar.get(Calendar.DST_OFFSET) != 0;
        String[][] rows = formatData.customZoneStrings();
        if (rows != null) {
            for (String[] row : rows) {
                if (row[0].equals(zone.getID())) {
                    return row[(daylight ? 3 : 1) + (full ? 0 : 1)];
                }
            }
            int offset = calendar.get(Calendar.ZONE_OFFSET) + calendar.get(Calendar.DST_OFFSET);
            StringBuffer b = new StringBuffer("GMT");
            int minutes = offset / 60000;
            b.append(minutes < 0 ? '-' : '+');
            minutes = Math.abs(minutes);
            digits(b, minutes / 60, 2, '0');
            b.append(':');
            digits(b, minutes % 60, 2, '0');
            return b.toString();
        }
        return zone.getDisplayName(daylight, full ? TimeZone.LONG : TimeZone.SHORT, Locale.US);
    }

    private void rfcZone(StringBuffer out) {
        int minutes = (calendar.get(Calendar.ZONE_OFFSET) + calendar.get(Calendar.DST_OFFSET)) / 60000;
        out.append(minutes < 0 ? '-' : '+');
        minutes = Math.abs(minutes);
        digits(out, minutes / 60 * 100 + minutes % 60, 4, '0');
    }

    /** The text with each field marked by its DateFormat.Field, the field as its value. */
    public AttributedCharacterIterator formatToCharacterIterator(Object obj) {
        Date date;
        if (obj instanceof Date) {
            date = (Date) obj;
        } else if (obj instanceof Number) {
            date = new Date(((Number) obj).longValue());
        } else if (obj == null) {
            throw new NullPointerException("formatToCharacterIterator must be passed non-null object");
        } else {
            throw new IllegalArgumentException("Cannot format given Object as a Date");
        }
        calendar.setTime(date);
        StringBuffer out = new StringBuffer();
        int[] ranges = new int[letters.length * 2];
        for (int i = 0; i < letters.length; i++) {
            ranges[2 * i] = out.length();
            if (letters[i] < 0) {
                out.append(texts[i]);
            } else {
                formatField(letters[i], counts[i], out);
            }
            ranges[2 * i + 1] = out.length();
        }
        AttributedString text = new AttributedString(out.toString());
        for (int i = 0; i < letters.length; i++) {
            if (letters[i] >= 0 && ranges[2 * i] < ranges[2 * i + 1]) {
                Field field = FIELDS[letters[i]];
                text.addAttribute(field, field, ranges[2 * i], ranges[2 * i + 1]);
            }
        }
        return text.getIterator();
    }

    // Parsing ------------------------------------------------------------------------------------

    public Date parse(String text, ParsePosition pos) {
        return new DateParser(this, calendar, text, pos).parse();
    }

    // Object ------------------------------------------------------------------------------------

    public Object clone() {
        SimpleDateFormat other = (SimpleDateFormat) super.clone();
        other.formatData = (DateFormatSymbols) formatData.clone();
        return other;
    }

    public int hashCode() {
        return pattern.hashCode();
    }

    public boolean equals(Object obj) {
        if (!super.equals(obj)) {
            return false;
        }
        SimpleDateFormat that = (SimpleDateFormat) obj;
        return pattern.equals(that.pattern) && formatData.equals(that.formatData);
    }
}
