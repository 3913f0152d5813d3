import java.util.Calendar;
import java.util.Date;
import java.util.GregorianCalendar;
import java.util.IllegalFormatException;
import java.util.Locale;
import java.util.TimeZone;

/**
 * The date and time conversions %t and %T over a Calendar (in its own time zone), a Date
 * and a Long (in the default time zone, UTC here): every suffix at instants around the
 * epoch, in leap years and across a daylight-saving change, in fixed-offset and named
 * zones, with widths, upper case and the relative index; and the faults of date
 * specifiers.
 */
public class FormatDates {
    static final String SUFFIXES = "HIklMSLNpzZsQBbhAaCYyjmdeRTrDFc";

    static void show(String format, Object... args) {
        String result;
        try {
            result = "[" + String.format(Locale.US, format, args) + "]";
        } catch (IllegalFormatException e) {
            result = e.getClass().getName() + ": " + e.getMessage();
        }
        System.out.println(format + " -> " + result);
    }

    static Calendar at(String zone, int year, int month, int day, int hour, int minute, int second, int millis) {
        Calendar c = new GregorianCalendar(TimeZone.getTimeZone(zone), Locale.US);
        c.clear();
        c.set(year, month, day, hour, minute, second);
        c.set(Calendar.MILLISECOND, millis);
        return c;
    }

    static void allSuffixes(Object arg) {
        StringBuilder row = new StringBuilder();
        for (int i = 0; i < SUFFIXES.length(); i++) {
            char s = SUFFIXES.charAt(i);
            row.append(s).append('=').append(String.format(Locale.US, "%t" + s, arg)).append(' ');
        }
        System.out.println(row.toString().trim());
    }

    public static void main(String[] args) {
        TimeZone.setDefault(TimeZone.getTimeZone("UTC"));

        System.out.println("-- every suffix");
        Calendar[] calendars = {
            at("GMT", 2009, Calendar.MARCH, 7, 15, 4, 9, 45),
            at("UTC", 1970, Calendar.JANUARY, 1, 0, 0, 0, 0),
            at("GMT+05:30", 2000, Calendar.FEBRUARY, 29, 23, 59, 59, 999),
            at("GMT-08:00", 1999, Calendar.DECEMBER, 31, 12, 0, 0, 1),
            at("UTC", 2012, Calendar.DECEMBER, 31, 0, 30, 5, 500),
            at("UTC", 1969, Calendar.DECEMBER, 31, 23, 59, 59, 999),
            at("UTC", 92, Calendar.JUNE, 15, 11, 0, 0, 0),
            at("UTC", 5, Calendar.JANUARY, 1, 0, 0, 0, 0),
            at("UTC", 9999, Calendar.DECEMBER, 31, 23, 59, 59, 999),
            at("America/New_York", 2009, Calendar.JULY, 4, 0, 30, 0, 0),
            at("America/New_York", 2009, Calendar.DECEMBER, 4, 0, 30, 0, 0),
            at("Europe/Berlin", 2011, Calendar.MARCH, 27, 1, 59, 59, 0),
            at("Europe/Berlin", 2011, Calendar.MARCH, 27, 3, 0, 0, 0),
            at("Asia/Kolkata", 2020, Calendar.AUGUST, 15, 12, 0, 0, 0),
        };
        for (int i = 0; i < calendars.length; i++) {
            allSuffixes(calendars[i]);
        }
        long[] instants = {0L, -1L, 1236438249045L, 951868799999L, 1300000000000L, -2208988800000L, 253402300799999L};
        for (int i = 0; i < instants.length; i++) {
            allSuffixes(Long.valueOf(instants[i]));
            allSuffixes(new Date(instants[i]));
        }

        System.out.println("-- widths, upper case and indexes");
        Calendar c = calendars[0];
        show("%-12tB|%12tA|%-8tp|%8Tp|", c, c, c, c);
        show("%Tc|%TB|%Ta|%Tr|%TZ", c, c, c, c, c);
        show("%tY-%<tm-%<td %<tH:%<tM:%<tS.%<tL", c);
        show("%1$tF %2$tT %1$ts", c, Long.valueOf(0));
        show("%tI %<tl %<tp at noon and midnight", Long.valueOf(12 * 3600000L));
        show("%tI %<tl %<tp", Long.valueOf(0));
        show("%tH", (Object) null);
        show("%-8TB|", (Object) null);
        show("%tb|%6Tb|%<th", null, null);
        // A null locale names months, days and the marker in US English.
        System.out.println(new java.util.Formatter((Locale) null).format("%tc %<tp %<Tp %<tr %<tB", c));

        System.out.println("-- faults");
        String[] faulty = {"%tq", "%Tq", "%t", "%T", "%tt", "%.2tH", "%#tH", "%+tH", "% tH", "%0tH", "%,tH", "%(tH", "%-tH",
            "%-#tH", "%5.2tq", "%-tq", "%-Tk", "%-tk", "%<Tc", "%2$<7ta"};
        for (int i = 0; i < faulty.length; i++) {
            show(faulty[i], c);
        }
        Object[] wrong = {Integer.valueOf(5), "2009", Double.valueOf(1.0), new Object[0]};
        for (int i = 0; i < wrong.length; i++) {
            show("%tH", wrong[i]);
            show("%TB", wrong[i]);
        }
    }
}
