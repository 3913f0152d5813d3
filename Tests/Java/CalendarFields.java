import java.util.Calendar;
import java.util.Date;
import java.util.GregorianCalendar;
import java.util.Locale;
import java.util.Map;
import java.util.SimpleTimeZone;
import java.util.TimeZone;
import java.util.TreeMap;

// Calendar's fields: which fields decide the date when several were set (the most recent
// ones, in the combinations the API lists), the defaults of unset fields, lenient and
// non-lenient set with the exception's text, week numbers under other first days of the
// week and minimal days, the Julian-Gregorian cutover, field names, and toString,
// equals, compareTo and clear.
public class CalendarFields {
    static final TimeZone UTC = new SimpleTimeZone(0, "UTC");

    static String show(Calendar c) {
        try {
            return (c.get(Calendar.ERA) == 0 ? "BC " : "") + c.get(Calendar.YEAR) + "-" + (c.get(Calendar.MONTH) + 1)
                + "-" + c.get(Calendar.DATE) + " " + c.get(Calendar.HOUR_OF_DAY) + ":" + c.get(Calendar.MINUTE)
                + " dow=" + c.get(Calendar.DAY_OF_WEEK) + " doy=" + c.get(Calendar.DAY_OF_YEAR) + " woy="
                + c.get(Calendar.WEEK_OF_YEAR) + " wom=" + c.get(Calendar.WEEK_OF_MONTH) + " dim="
                + c.get(Calendar.DAY_OF_WEEK_IN_MONTH);
        } catch (IllegalArgumentException e) {
            return "IllegalArgumentException: " + e.getMessage();
        }
    }

    static GregorianCalendar cal() {
        return new GregorianCalendar(UTC, Locale.US);
    }

    /** Sets field/value pairs on a cleared calendar, or on a computed 2021-06-15 10:20:30. */
    static void sets(String label, boolean cleared, int... pairs) {
        GregorianCalendar c = cal();
        c.clear();
        if (!cleared) {
            c.set(2021, Calendar.JUNE, 15, 10, 20, 30);
            c.getTime();
        }
        for (int i = 0; i < pairs.length; i += 2) {
            c.set(pairs[i], pairs[i + 1]);
        }
        System.out.println(label + " -> " + show(c));
    }

    static void resolution() {
        System.out.println("resolution");
        int Y = Calendar.YEAR, M = Calendar.MONTH, D = Calendar.DATE, DW = Calendar.DAY_OF_WEEK;
        int WY = Calendar.WEEK_OF_YEAR, WM = Calendar.WEEK_OF_MONTH, DIM = Calendar.DAY_OF_WEEK_IN_MONTH;
        int DY = Calendar.DAY_OF_YEAR, H = Calendar.HOUR, HD = Calendar.HOUR_OF_DAY, AP = Calendar.AM_PM;
        sets("nothing", true);
        sets("hour 5", true, H, 5);
        sets("pm", true, AP, 1);
        sets("hour 5, hour of day 3", true, H, 5, HD, 3);
        sets("hour of day 3, hour 5", true, HD, 3, H, 5);
        sets("hour 5, pm", true, H, 5, AP, 1);
        sets("hour of day 15, am", true, HD, 15, AP, 0);
        sets("day of week", true, DW, 4);
        sets("week of year 10", true, WY, 10);
        sets("week of month 2", true, WM, 2);
        sets("week of month 0", true, WM, 0);
        sets("day of week in month 2", true, DIM, 2);
        sets("day of week in month 0", true, DIM, 0);
        sets("day of week in month -1", true, DIM, -1);
        sets("day of year 100", true, DY, 100);
        sets("June, day of week", true, M, 5, DW, 4);
        sets("June, week of year 3", true, M, 5, WY, 3);
        sets("day 5, day of week", true, D, 5, DW, 4);
        sets("week of month, in month, day of week", true, WM, 2, DIM, 3, DW, 6);
        sets("in month, week of month, day of week", true, DIM, 3, WM, 2, DW, 6);
        sets("week of year 3, day 5", true, WY, 3, D, 5);
        sets("day 5, week of year 3", true, D, 5, WY, 3);
        sets("day of year 40, June", true, DY, 40, M, 5);
        sets("2021, week 3", true, Y, 2021, WY, 3);
        sets("year 0", true, Y, 0);
        sets("month 14", true, M, 14);
        sets("day of week 9", true, DW, 9);
        sets("computed, day of week 7", false, DW, 7);
        sets("computed, week of year 30", false, WY, 30);
        sets("computed, week of month 1", false, WM, 1);
        sets("computed, last in month", false, DIM, -1);
        sets("computed, February", false, M, 1);
        sets("computed, pm", false, AP, 1);
        sets("computed, hour 3", false, H, 3);
        sets("computed, Saturday then September", false, DW, 7, M, 8);
        sets("computed, week 30 then day 3", false, WY, 30, D, 3);
        sets("computed, day 3 then week 30", false, D, 3, WY, 30);
        sets("computed, day 40", false, D, 40);
        sets("computed, hour of day 25 then am", false, HD, 25, AP, 0);
        sets("computed, hour 13", false, H, 13);
        sets("computed, day of week -2", false, DW, -2);
        GregorianCalendar c = cal();
        c.clear();
        c.set(2021, Calendar.JUNE, 15, 10, 20, 30);
        c.set(Calendar.DAY_OF_WEEK, Calendar.SATURDAY);
        c.getTime();
        c.set(Calendar.MONTH, Calendar.SEPTEMBER);
        System.out.println("Saturday, worked out, then September -> " + show(c));
    }

    static void strict() {
        System.out.println("non-lenient");
        int[][] cases = { { Calendar.MONTH, 12 }, { Calendar.MONTH, -1 }, { Calendar.DATE, 32 }, { Calendar.DATE, 0 },
            { Calendar.HOUR_OF_DAY, 24 }, { Calendar.HOUR, 12 }, { Calendar.YEAR, 0 }, { Calendar.ERA, 2 },
            { Calendar.WEEK_OF_YEAR, 53 }, { Calendar.WEEK_OF_MONTH, 0 }, { Calendar.WEEK_OF_MONTH, 6 },
            { Calendar.DAY_OF_WEEK_IN_MONTH, -1 }, { Calendar.DAY_OF_WEEK_IN_MONTH, 5 }, { Calendar.DAY_OF_YEAR, 366 },
            { Calendar.MINUTE, 60 }, { Calendar.MILLISECOND, 1000 }, { Calendar.DST_OFFSET, 7200001 },
            { Calendar.ZONE_OFFSET, 14 * 3600000 + 1 }, { Calendar.DAY_OF_WEEK, 8 }, { Calendar.DAY_OF_WEEK, 3 } };
        for (int[] k : cases) {
            GregorianCalendar c = cal();
            c.setLenient(false);
            c.clear();
            c.set(2021, Calendar.FEBRUARY, 15, 10, 20, 30);
            c.getTime();
            c.set(k[0], k[1]);
            System.out.println("set " + k[0] + "=" + k[1] + " -> " + show(c));
        }
        GregorianCalendar c = cal();
        c.setLenient(false);
        c.clear();
        c.set(2021, Calendar.FEBRUARY, 29);
        System.out.println("2021-02-29 -> " + show(c));
        c.clear();
        c.set(2020, Calendar.FEBRUARY, 29);
        System.out.println("2020-02-29 -> " + show(c));
        c.clear();
        c.set(2021, Calendar.FEBRUARY, 20);
        c.set(Calendar.DAY_OF_WEEK, Calendar.MONDAY);
        System.out.println("2021-02-20 a Monday -> " + show(c));
        c.clear();
        c.set(Calendar.HOUR_OF_DAY, 5);
        c.set(Calendar.AM_PM, Calendar.PM);
        System.out.println("5 o'clock pm -> " + show(c));
        c.setLenient(true);
        System.out.println("made lenient -> " + show(c));
    }

    static void weeks() {
        System.out.println("weeks");
        int[][] dates = { { 2020, 11, 27 }, { 2020, 11, 31 }, { 2021, 0, 1 }, { 2021, 0, 3 }, { 2021, 0, 4 },
            { 2021, 11, 31 }, { 2026, 0, 1 }, { 2027, 0, 1 }, { 2015, 11, 31 } };
        int[][] settings = { { Calendar.SUNDAY, 1 }, { Calendar.MONDAY, 4 }, { Calendar.SATURDAY, 7 },
            { Calendar.WEDNESDAY, 2 } };
        for (int[] s : settings) {
            StringBuilder b = new StringBuilder("first " + s[0] + " min " + s[1] + ":");
            for (int[] d : dates) {
                GregorianCalendar c = cal();
                c.setFirstDayOfWeek(s[0]);
                c.setMinimalDaysInFirstWeek(s[1]);
                c.clear();
                c.set(d[0], d[1], d[2]);
                b.append(' ').append(c.get(Calendar.WEEK_OF_YEAR)).append('/').append(c.get(Calendar.WEEK_OF_MONTH));
            }
            System.out.println(b);
        }
        GregorianCalendar c = cal();
        c.setTimeInMillis(1609459200000L);
        System.out.println("2021-01-01 woy " + c.get(Calendar.WEEK_OF_YEAR));
        c.setFirstDayOfWeek(Calendar.MONDAY);
        c.setMinimalDaysInFirstWeek(4);
        System.out.println("as ISO weeks woy " + c.get(Calendar.WEEK_OF_YEAR) + " wom " + c.get(Calendar.WEEK_OF_MONTH));
        for (Locale l : new Locale[] { Locale.US, Locale.UK, Locale.GERMANY, Locale.ENGLISH, new Locale("") }) {
            Calendar k = Calendar.getInstance(UTC, l);
            System.out.println(l + ": " + k.getFirstDayOfWeek() + " " + k.getMinimalDaysInFirstWeek());
        }
    }

    static void cutover() {
        System.out.println("cutover");
        GregorianCalendar c = cal();
        System.out.println("change " + c.getGregorianChange().getTime());
        int[][] dates = { { 1582, 9, 4 }, { 1582, 9, 5 }, { 1582, 9, 10 }, { 1582, 9, 15 }, { 1582, 0, 1 },
            { 1500, 1, 29 }, { 1000, 2, 1 }, { 1, 0, 1 } };
        for (int[] d : dates) {
            c.clear();
            c.set(d[0], d[1], d[2]);
            System.out.println(d[0] + "-" + (d[1] + 1) + "-" + d[2] + " -> " + show(c) + " t=" + c.getTimeInMillis());
        }
        c.clear();
        c.set(1582, 9, 4);
        c.add(Calendar.DATE, 1);
        System.out.println("day after 1582-10-04 -> " + show(c));
        c.add(Calendar.DATE, -1);
        System.out.println("and back -> " + show(c));
        c.clear();
        c.set(1582, 9, 20);
        System.out.println("October 1582: days " + c.getActualMaximum(Calendar.DAY_OF_MONTH) + ", year "
            + c.getActualMaximum(Calendar.DAY_OF_YEAR));
        for (int y : new int[] { 1500, 1600, 1700, 1582, 4, 2000 }) {
            System.out.print(" " + y + ":" + c.isLeapYear(y));
        }
        System.out.println();
        GregorianCalendar pure = cal();
        pure.setGregorianChange(new Date(Long.MIN_VALUE));
        GregorianCalendar julian = cal();
        julian.setGregorianChange(new Date(Long.MAX_VALUE));
        for (GregorianCalendar k : new GregorianCalendar[] { pure, julian }) {
            k.clear();
            k.set(1500, 1, 29);
            System.out.print(show(k) + " leap 1500 " + k.isLeapYear(1500) + " 1900 " + k.isLeapYear(1900));
            k.clear();
            k.set(2021, 5, 15);
            System.out.println(" | " + show(k) + " t=" + k.getTimeInMillis());
        }
        GregorianCalendar moved = cal();
        moved.setTimeInMillis(0);
        moved.setGregorianChange(new Date(86400000L * 365));
        System.out.println("change in 1971, 1970-01-01 is " + show(moved));
    }

    static void names() {
        System.out.println("names");
        GregorianCalendar c = cal();
        c.clear();
        c.set(2021, Calendar.JUNE, 15, 13, 5);
        int[] fields = { Calendar.ERA, Calendar.MONTH, Calendar.DAY_OF_WEEK, Calendar.AM_PM, Calendar.YEAR };
        for (int f : fields) {
            System.out.println(f + ": " + c.getDisplayName(f, Calendar.SHORT, Locale.US) + " / "
                + c.getDisplayName(f, Calendar.LONG, Locale.US));
            // The platform's newer releases add narrow and long era names to ALL_STYLES.
            boolean both = f == Calendar.MONTH || f == Calendar.DAY_OF_WEEK;
            Map<String, Integer> all = c.getDisplayNames(f, both ? Calendar.ALL_STYLES : Calendar.SHORT, Locale.US);
            System.out.println("  " + (all == null ? null : new TreeMap<String, Integer>(all)));
        }
        System.out.println(new TreeMap<String, Integer>(c.getDisplayNames(Calendar.MONTH, Calendar.SHORT, Locale.US)));
        try {
            c.getDisplayName(Calendar.MONTH, Calendar.ALL_STYLES, Locale.US);
        } catch (IllegalArgumentException e) {
            System.out.println("ALL_STYLES for one name: IllegalArgumentException");
        }
        try {
            c.getDisplayName(Calendar.MONTH, Calendar.LONG, null);
        } catch (NullPointerException e) {
            System.out.println("no locale: NullPointerException");
        }
    }

    static void objectMethods() {
        System.out.println("object methods");
        GregorianCalendar a = cal();
        a.setTimeInMillis(1623752430000L);
        System.out.println(a);
        a.clear();
        System.out.println(a);
        a.set(Calendar.MONTH, 14);
        a.set(Calendar.HOUR, 15);
        System.out.println("isSet " + a.isSet(Calendar.MONTH) + a.isSet(Calendar.YEAR));
        a.getTime();
        System.out.println(a);
        a.set(Calendar.DAY_OF_WEEK, 3);
        System.out.println(a);
        a.clear(Calendar.DAY_OF_WEEK);
        System.out.println(show(a) + " isSet " + a.isSet(Calendar.DAY_OF_WEEK));
        GregorianCalendar x = cal();
        x.setTimeInMillis(1000);
        GregorianCalendar y = (GregorianCalendar) x.clone();
        System.out.println("clone equal " + x.equals(y) + " hash same " + (x.hashCode() == y.hashCode()));
        y.setTimeInMillis(2000);
        System.out.println("compare " + x.compareTo(y) + y.compareTo(x) + x.compareTo(x) + " before " + x.before(y)
            + x.before(new Date(2000)) + " after " + y.after(x) + " equal " + x.equals(y));
        y.setTimeInMillis(1000);
        y.setLenient(false);
        System.out.println("lenient differs: equal " + x.equals(y));
        y.setLenient(true);
        y.setFirstDayOfWeek(Calendar.MONDAY);
        System.out.println("first day differs: equal " + x.equals(y));
        GregorianCalendar z = new GregorianCalendar(2021, Calendar.MARCH, 4, 13, 5, 6);
        System.out.println("fields constructor in " + z.getTimeZone().getID() + " " + show(z) + " t="
            + z.getTimeInMillis());
        Calendar now = Calendar.getInstance();
        long before = System.currentTimeMillis();
        System.out.println("getInstance is a GregorianCalendar " + (now instanceof GregorianCalendar)
            + ", close to now " + (Math.abs(before - now.getTimeInMillis()) < 60000));
    }

    static void zoneChange() {
        System.out.println("zone change");
        GregorianCalendar c = cal();
        c.setTimeInMillis(1623752430000L);
        c.setTimeZone(new SimpleTimeZone(3600000 * 5 + 1800000, "Plus0530"));
        System.out.println("same instant elsewhere " + show(c));
        c.set(Calendar.HOUR_OF_DAY, 0);
        System.out.println("midnight there " + c.getTimeInMillis());
        c.setTimeZone(UTC);
        c.set(Calendar.MINUTE, 0);
        System.out.println("fields kept from the old zone " + show(c));
    }

    public static void main(String[] args) {
        TimeZone.setDefault(TimeZone.getTimeZone("GMT"));
        resolution();
        strict();
        weeks();
        cutover();
        names();
        objectMethods();
        zoneChange();
    }
}
