package java.util;

/** A moment in time, in milliseconds since 1970-01-01T00:00:00 UTC. */
public class Date implements java.io.Serializable, Cloneable, Comparable<Date> {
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
        long days = daysFromCivil(y, m + 1, 1) + (date - 1);
        this.time = ((days * 24 + hrs) * 60 + min) * 60000L + sec * 1000L;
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
