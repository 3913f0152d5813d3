package java.util;

/**
 * A moment in time, in milliseconds since 1970-01-01T00:00:00 UTC. The calendar fields and
 * the text form are those of UTC, which stands as the local time zone here.
 */
public class Date implements java.io.Serializable, Cloneable, Comparable<Date> {
    private static final String[] DAY_NAMES = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    private static final String[] MONTH_NAMES = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
        "Oct", "Nov", "Dec" };

    /** 1582-10-15T00:00:00 UTC: the calendar is Gregorian from here on and Julian before. */
    private static final long GREGORIAN_CUTOVER = -12219292800000L;
    private static final long CUTOVER_DAY = -141427L;

    private long time;

    public Date() {
        this(System.currentTimeMillis());
    }

    public Date(long time) {
        this.time = time;
    }

    /**
     * The moment given by year - 1900, month (0 to 11), day of month, hours, minutes and
     * seconds, taken as UTC; values out of range carry over as the calendar does.
     */
    public Date(int year, int month, int date, int hrs, int min, int sec) {
        long y = 1900L + year + floorDiv(month, 12);
        int m = (int) (month - floorDiv(month, 12) * 12);
        long clock = (hrs * 60L + min) * 60000L + sec * 1000L;
        long t = (daysFromCivil(y, m + 1, 1) + (date - 1)) * 86400000L + clock;
        if (t < GREGORIAN_CUTOVER) {
            t = (julianDaysFromCivil(y, m + 1, 1) + (date - 1)) * 86400000L + clock;
        }
        this.time = t;
    }

    public Date(int year, int month, int date) {
        this(year, month, date, 0, 0, 0);
    }

    public Date(int year, int month, int date, int hrs, int min) {
        this(year, month, date, hrs, min, 0);
    }

    /** Milliseconds since the epoch for the given fields, taken as UTC. */
    public static long UTC(int year, int month, int date, int hrs, int min, int sec) {
        return new Date(year, month, date, hrs, min, sec).time;
    }

    private static long floorDiv(long a, long b) {
        long q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    }

    /** Days from 1970-01-01 to the given proleptic Gregorian date (month 1 to 12). */
    static long daysFromCivil(long y, int m, int d) {
        y -= m <= 2 ? 1 : 0;
        long era = floorDiv(y, 400);
        long yoe = y - era * 400;
        long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }

    /** Days from 1970-01-01 to the given Julian calendar date (month 1 to 12). */
    static long julianDaysFromCivil(long y, int m, int d) {
        long a = (14 - m) / 12;
        long yy = y + 4800 - a;
        long mm = m + 12 * a - 3;
        return d + (153 * mm + 2) / 5 + 365 * yy + floorDiv(yy, 4) - 32083 - 2440588;
    }

    /** Year of era (years before year 1 count upwards), month (1 to 12) and day of month. */
    private static long[] civilFromDays(long days) {
        long[] ymd = astronomicalFromDays(days);
        if (ymd[0] <= 0) {
            ymd[0] = 1 - ymd[0];
        }
        return ymd;
    }

    /** Year (0 is 1 BC), month (1 to 12) and day of month of the given day since the epoch. */
    private static long[] astronomicalFromDays(long days) {
        if (days < CUTOVER_DAY) {
            long c = days + 2440588 + 32082;
            long d = floorDiv(4 * c + 3, 1461);
            long e = c - floorDiv(1461 * d, 4);
            long mp = (5 * e + 2) / 153;
            long day = e - (153 * mp + 2) / 5 + 1;
            long month = mp + 3 - 12 * (mp / 10);
            return new long[] { d - 4800 + mp / 10, month, day };
        }
        long z = days + 719468;
        long era = floorDiv(z, 146097);
        long doe = z - era * 146097;
        long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        long mp = (5 * doy + 2) / 153;
        long d = doy - (153 * mp + 2) / 5 + 1;
        long m = mp < 10 ? mp + 3 : mp - 9;
        return new long[] { yoe + era * 400 + (m <= 2 ? 1 : 0), m, d };
    }

    private long days() {
        return floorDiv(time, 86400000L);
    }

    private int millisOfDay() {
        return (int) (time - days() * 86400000L);
    }

    public int getYear() {
        return (int) (civilFromDays(days())[0] - 1900);
    }

    public int getMonth() {
        return (int) civilFromDays(days())[1] - 1;
    }

    public int getDate() {
        return (int) civilFromDays(days())[2];
    }

    /** The day of the week, 0 for Sunday; 1970-01-01 was a Thursday. */
    public int getDay() {
        return (int) (floorDiv(days() + 4, 7) * -7 + days() + 4);
    }

    public int getHours() {
        return millisOfDay() / 3600000;
    }

    public int getMinutes() {
        return millisOfDay() / 60000 % 60;
    }

    public int getSeconds() {
        return millisOfDay() / 1000 % 60;
    }

    public int getTimezoneOffset() {
        return 0;
    }

    /** Rebuilds the time from the fields with one of them replaced; others carry over. */
    private void setField(int index, int value) {
        int[] f = { getYear(), getMonth(), getDate(), getHours(), getMinutes(), getSeconds() };
        f[index] = value;
        long millis = floorDiv(time, 1000) * -1000 + time;
        time = new Date(f[0], f[1], f[2], f[3], f[4], f[5]).time + millis;
    }

    public void setYear(int year) {
        setField(0, year);
    }

    public void setMonth(int month) {
        setField(1, month);
    }

    public void setDate(int date) {
        setField(2, date);
    }

    public void setHours(int hours) {
        setField(3, hours);
    }

    public void setMinutes(int minutes) {
        setField(4, minutes);
    }

    public void setSeconds(int seconds) {
        setField(5, seconds);
    }

    private static void twoDigits(StringBuilder b, int v) {
        b.append((char) ('0' + v / 10)).append((char) ('0' + v % 10));
    }

    /** The form "EEE MMM dd HH:mm:ss zzz yyyy", for example "Thu Jan 01 00:00:00 UTC 1970". */
    public String toString() {
        long[] ymd = civilFromDays(days());
        StringBuilder b = new StringBuilder(28);
        b.append(DAY_NAMES[getDay()]).append(' ').append(MONTH_NAMES[(int) ymd[1] - 1]).append(' ');
        twoDigits(b, (int) ymd[2]);
        b.append(' ');
        appendClock(b);
        b.append(" UTC ").append(ymd[0]);
        return b.toString();
    }

    private void appendClock(StringBuilder b) {
        twoDigits(b, getHours());
        b.append(':');
        twoDigits(b, getMinutes());
        b.append(':');
        twoDigits(b, getSeconds());
    }

    /** The form "d MMM yyyy HH:mm:ss GMT". */
    public String toGMTString() {
        long[] ymd = civilFromDays(days());
        StringBuilder b = new StringBuilder();
        b.append(ymd[2]).append(' ').append(MONTH_NAMES[(int) ymd[1] - 1]).append(' ').append(ymd[0]).append(' ');
        appendClock(b);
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
