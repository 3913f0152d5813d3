package java.util;

/**
 * A moment in time, in milliseconds since 1970-01-01T00:00:00 UTC. The deprecated field
 * methods read and write the moment in the default time zone, through a calendar made
 * when one of them is called: loading this class loads nothing else.
 */
public class Date implements java.io.Serializable, Cloneable, Comparable<Date> {
    private static final long serialVersionUID = 7523967970034938905L;

    private static final String[] DAY_NAMES = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    private static final String[] MONTH_NAMES = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
        "Oct", "Nov", "Dec" };

    private long time;

    public Date() {
        this(System.currentTimeMillis());
    }

    public Date(long time) {
        this.time = time;
    }

    /**
     * The moment given by year - 1900, month (0 to 11), day of month, hours, minutes and
     * seconds in the default time zone; values out of range carry over as the calendar does.
     */
    public Date(int year, int month, int date, int hrs, int min, int sec) {
        GregorianCalendar cal = calendar(TimeZone.defaultZone());
        cal.clear();
        cal.set(year + 1900, month, date, hrs, min, sec);
        this.time = cal.getTimeInMillis();
    }

    public Date(int year, int month, int date) {
        this(year, month, date, 0, 0, 0);
    }

    public Date(int year, int month, int date, int hrs, int min) {
        this(year, month, date, hrs, min, 0);
    }

    /** The moment Date.parse reads from the text. */
    public Date(String s) {
        this(parse(s));
    }

    /** Milliseconds since the epoch for the given fields, taken as UTC. */
    public static long UTC(int year, int month, int date, int hrs, int min, int sec) {
        GregorianCalendar cal = calendar(TimeZone.getTimeZone("UTC"));
        cal.clear();
        cal.set(year + 1900, month, date, hrs, min, sec);
        return cal.getTimeInMillis();
    }

    /** Reads a date and time in the many forms the API lists ("Sat, 12 Aug 1995 13:30:00 GMT"). */
    public static long parse(String s) {
        return DateText.parse(s);
    }

    private static GregorianCalendar calendar(TimeZone zone) {
        return new GregorianCalendar(zone, Locale.US);
    }

    /** A calendar in the default time zone set to this moment. */
    private GregorianCalendar local() {
        GregorianCalendar cal = calendar(TimeZone.defaultZone());
        cal.setTimeInMillis(time);
        return cal;
    }

    private int get(int field) {
        return local().get(field);
    }

    public int getYear() {
        return get(Calendar.YEAR) - 1900;
    }

    public int getMonth() {
        return get(Calendar.MONTH);
    }

    public int getDate() {
        return get(Calendar.DAY_OF_MONTH);
    }

    /** The day of the week, 0 for Sunday. */
    public int getDay() {
        return get(Calendar.DAY_OF_WEEK) - 1;
    }

    public int getHours() {
        return get(Calendar.HOUR_OF_DAY);
    }

    public int getMinutes() {
        return get(Calendar.MINUTE);
    }

    public int getSeconds() {
        return get(Calendar.SECOND);
    }

    /** Minutes to add to local time to get UTC at this moment. */
    public int getTimezoneOffset() {
        return -TimeZone.defaultZone().getOffset(time) / 60000;
    }

    /** Sets one local field; the others keep their values and out-of-range values carry over. */
    private void setField(int field, int value) {
        GregorianCalendar cal = local();
        cal.set(field, value);
        time = cal.getTimeInMillis();
    }

    public void setYear(int year) {
        setField(Calendar.YEAR, year + 1900);
    }

    public void setMonth(int month) {
        setField(Calendar.MONTH, month);
    }

    public void setDate(int date) {
        setField(Calendar.DAY_OF_MONTH, date);
    }

    public void setHours(int hours) {
        setField(Calendar.HOUR_OF_DAY, hours);
    }

    public void setMinutes(int minutes) {
        setField(Calendar.MINUTE, minutes);
    }

    public void setSeconds(int seconds) {
        setField(Calendar.SECOND, seconds);
    }

    private static void twoDigits(StringBuilder b, int v) {
        b.append((char) ('0' + v / 10)).append((char) ('0' + v % 10));
    }

    private static void appendClock(StringBuilder b, Calendar cal) {
        twoDigits(b, cal.get(Calendar.HOUR_OF_DAY));
        b.append(':');
        twoDigits(b, cal.get(Calendar.MINUTE));
        b.append(':');
        twoDigits(b, cal.get(Calendar.SECOND));
    }

    /** The form "EEE MMM dd HH:mm:ss zzz yyyy", for example "Thu Jan 01 00:00:00 UTC 1970". */
    public String toString() {
        GregorianCalendar cal = local();
        StringBuilder b = new StringBuilder(28);
        b.append(DAY_NAMES[cal.get(Calendar.DAY_OF_WEEK) - 1]).append(' ');
        b.append(MONTH_NAMES[cal.get(Calendar.MONTH)]).append(' ');
        twoDigits(b, cal.get(Calendar.DAY_OF_MONTH));
        b.append(' ');
        appendClock(b, cal);
        boolean daylight = cal.get(Calendar.DST_OFFSET) != 0;
        b.append(' ').append(cal.getTimeZone().getDisplayName(daylight, TimeZone.SHORT, Locale.US));
        return b.append(' ').append(cal.get(Calendar.YEAR)).toString();
    }

    /** The form "MMM d, yyyy h:mm:ss a" of the default locale's medium date and time. */
    public String toLocaleString() {
        GregorianCalendar cal = local();
        StringBuilder b = new StringBuilder();
        b.append(MONTH_NAMES[cal.get(Calendar.MONTH)]).append(' ').append(cal.get(Calendar.DAY_OF_MONTH));
        b.append(", ").append(cal.get(Calendar.YEAR)).append(' ');
        int hour = cal.get(Calendar.HOUR);
        b.append(hour == 0 ? 12 : hour).append(':');
        twoDigits(b, cal.get(Calendar.MINUTE));
        b.append(':');
        twoDigits(b, cal.get(Calendar.SECOND));
        return b.append(cal.get(Calendar.AM_PM) == Calendar.AM ? " AM" : " PM").toString();
    }

    /** The form "d MMM yyyy HH:mm:ss GMT". */
    public String toGMTString() {
        GregorianCalendar cal = calendar(TimeZone.getTimeZone("UTC"));
        cal.setTimeInMillis(time);
        StringBuilder b = new StringBuilder();
        b.append(cal.get(Calendar.DAY_OF_MONTH)).append(' ').append(MONTH_NAMES[cal.get(Calendar.MONTH)]);
        b.append(' ').append(cal.get(Calendar.YEAR)).append(' ');
        appendClock(b, cal);
        return b.append(" GMT").toString();
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public long getTime() {
        return time;
    }

    public void setTime(long time) {
        this.time = time;
    }

    public boolean before(Date when) {
        return time < when.time;
    }

    public boolean after(Date when) {
        return time > when.time;
    }

    public int compareTo(Date other) {
        return time < other.time ? -1 : time == other.time ? 0 : 1;
    }

    public boolean equals(Object o) {
        return o instanceof Date && ((Date) o).time == time;
    }

    public int hashCode() {
        return (int) time ^ (int) (time >> 32);
    }
}
