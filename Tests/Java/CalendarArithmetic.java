import java.util.Calendar;
import java.util.GregorianCalendar;
import java.util.Locale;
import java.util.SimpleTimeZone;
import java.util.TimeZone;

// GregorianCalendar.add and roll: month ends and leap years (1900, 2000, 2020, 2021,
// 2100), the changes to and from daylight saving time in New York, Berlin and Sydney
// (adding hours is elapsed time, adding days keeps the wall clock), the rolls of every
// date field within its range, and the actual minimum and maximum of the fields. The
// zones are set inside the program; a zone whose file is missing is reported.
public class CalendarArithmetic {
    static final String[] NAMES = { "ERA", "YEAR", "MONTH", "WEEK_OF_YEAR", "WEEK_OF_MONTH", "DAY_OF_MONTH",
        "DAY_OF_YEAR", "DAY_OF_WEEK", "DAY_OF_WEEK_IN_MONTH", "AM_PM", "HOUR", "HOUR_OF_DAY", "MINUTE", "SECOND",
        "MILLISECOND", "ZONE_OFFSET", "DST_OFFSET" };

    static TimeZone zone(String id) {
        TimeZone z = TimeZone.getTimeZone(id);
        if (!z.getID().equals(id)) {
            System.out.println("MISSING ZONE " + id + " (is the tzdata package installed?)");
        }
        return z;
    }

    static String two(int v) {
        return v < 10 ? "0" + v : "" + v;
    }

    static String show(Calendar c) {
        String era = c.get(Calendar.ERA) == GregorianCalendar.BC ? " BC" : "";
        return c.get(Calendar.YEAR) + era + "-" + two(c.get(Calendar.MONTH) + 1) + "-" + two(c.get(Calendar.DATE))
            + " " + two(c.get(Calendar.HOUR_OF_DAY)) + ":" + two(c.get(Calendar.MINUTE)) + ":"
            + two(c.get(Calendar.SECOND)) + " dow=" + c.get(Calendar.DAY_OF_WEEK) + " off="
            + (c.get(Calendar.ZONE_OFFSET) + c.get(Calendar.DST_OFFSET)) / 60000;
    }

    static GregorianCalendar at(TimeZone z, int y, int m, int d, int h, int min) {
        GregorianCalendar c = new GregorianCalendar(z, Locale.US);
        c.clear();
        c.set(y, m, d, h, min);
        c.getTimeInMillis();
        return c;
    }

    static void add(GregorianCalendar start, int field, int amount) {
        GregorianCalendar c = (GregorianCalendar) start.clone();
        c.add(field, amount);
        System.out.println("  add " + NAMES[field] + " " + amount + " -> " + show(c) + " t=" + c.getTimeInMillis());
    }

    static void roll(GregorianCalendar start, int field, int amount) {
        GregorianCalendar c = (GregorianCalendar) start.clone();
        c.roll(field, amount);
        System.out.println("  roll " + NAMES[field] + " " + amount + " -> " + show(c));
    }

    static void monthEndsAndLeapYears() {
        System.out.println("month ends and leap years");
        TimeZone utc = zone("UTC");
        int[][] dates = { { 2021, 0, 31 }, { 2020, 0, 31 }, { 2020, 1, 29 }, { 1900, 1, 28 }, { 2000, 1, 29 },
            { 2100, 1, 28 }, { 2021, 11, 31 }, { 2021, 2, 31 }, { 1999, 11, 31 } };
        int[] amounts = { 1, -1, 12, 13, 48, -100 };
        for (int[] d : dates) {
            GregorianCalendar c = at(utc, d[0], d[1], d[2], 12, 0);
            System.out.println(show(c) + " leap=" + c.isLeapYear(d[0]) + " days=" + c.getActualMaximum(
                Calendar.DAY_OF_YEAR));
            for (int a : amounts) {
                add(c, Calendar.MONTH, a);
            }
            add(c, Calendar.YEAR, 1);
            add(c, Calendar.YEAR, 4);
            add(c, Calendar.YEAR, 100);
            add(c, Calendar.DAY_OF_MONTH, 1);
            add(c, Calendar.DAY_OF_YEAR, 366);
            add(c, Calendar.WEEK_OF_YEAR, 52);
            roll(c, Calendar.MONTH, 1);
            roll(c, Calendar.MONTH, -13);
            roll(c, Calendar.DAY_OF_MONTH, 1);
            roll(c, Calendar.DAY_OF_YEAR, -1);
            roll(c, Calendar.YEAR, 1);
        }
        GregorianCalendar bc = at(utc, 2, 0, 1, 0, 0);
        add(bc, Calendar.YEAR, -2);
        add(bc, Calendar.YEAR, -3);
        add(bc, Calendar.DAY_OF_MONTH, -366 - 365);
        add(bc, Calendar.ERA, -1);
        add(bc, Calendar.ERA, 1);
        roll(bc, Calendar.ERA, 1);
    }

    static void daylightSaving() {
        System.out.println("daylight saving");
        // The spring day and the autumn day of 2021 in each zone, from the evening before.
        Object[][] cases = { { "America/New_York", 2021, 2, 13, 2021, 10, 6 },
            { "Europe/Berlin", 2021, 2, 27, 2021, 9, 30 }, { "Australia/Sydney", 2021, 9, 2, 2021, 3, 3 } };
        for (Object[] k : cases) {
            TimeZone z = zone((String) k[0]);
            for (int i = 1; i <= 4; i += 3) {
                GregorianCalendar c = at(z, (Integer) k[i], (Integer) k[i + 1], (Integer) k[i + 2], 22, 30);
                System.out.println(k[0] + " " + show(c));
                for (int h = 1; h <= 6; h++) {
                    add(c, Calendar.HOUR_OF_DAY, h);
                }
                add(c, Calendar.MINUTE, 240);
                add(c, Calendar.DAY_OF_MONTH, 1);
                add(c, Calendar.DAY_OF_MONTH, 2);
                add(c, Calendar.WEEK_OF_YEAR, 1);
                add(c, Calendar.AM_PM, 2);
                add(c, Calendar.AM_PM, 3);
                GregorianCalendar early = at(z, (Integer) k[i], (Integer) k[i + 1], (Integer) k[i + 2] + 1, 1, 30);
                System.out.println(k[0] + " " + show(early) + " day length " + (nextDay(early) - startOfDay(
                    early)) / 60000 + " min");
                add(early, Calendar.DAY_OF_MONTH, -1);
                add(early, Calendar.DAY_OF_MONTH, 1);
                add(early, Calendar.HOUR, 1);
                add(early, Calendar.HOUR, -1);
                roll(early, Calendar.DAY_OF_MONTH, 1);
                roll(early, Calendar.MINUTE, 45);
                // Rolled forward into the skipped hour, and away from the change.
                for (int h : new int[] { 1, 2, 3, -1, 22 }) {
                    roll(early, Calendar.HOUR_OF_DAY, h);
                }
            }
        }
    }

    static long startOfDay(Calendar c) {
        Calendar d = (Calendar) c.clone();
        d.set(Calendar.HOUR_OF_DAY, 0);
        d.set(Calendar.MINUTE, 0);
        return d.getTimeInMillis();
    }

    static long nextDay(Calendar c) {
        Calendar d = (Calendar) c.clone();
        d.add(Calendar.DAY_OF_MONTH, 1);
        return startOfDay(d);
    }

    static void rolls() {
        System.out.println("rolls");
        TimeZone utc = zone("UTC");
        int[] fields = { Calendar.WEEK_OF_YEAR, Calendar.WEEK_OF_MONTH, Calendar.DAY_OF_WEEK,
            Calendar.DAY_OF_WEEK_IN_MONTH, Calendar.AM_PM, Calendar.HOUR, Calendar.HOUR_OF_DAY, Calendar.SECOND,
            Calendar.MILLISECOND };
        int[][] dates = { { 2021, 0, 1 }, { 2021, 0, 3 }, { 2021, 5, 15 }, { 2021, 11, 26 }, { 2021, 11, 31 },
            { 2020, 11, 31 }, { 2026, 1, 28 } };
        int[] amounts = { -53, -5, -1, 1, 3, 7, 51 };
        for (int[] d : dates) {
            GregorianCalendar c = at(utc, d[0], d[1], d[2], 15, 45);
            System.out.println(show(c) + " woy=" + c.get(Calendar.WEEK_OF_YEAR) + " wom="
                + c.get(Calendar.WEEK_OF_MONTH));
            for (int f : fields) {
                StringBuilder b = new StringBuilder("  roll " + NAMES[f] + ":");
                for (int a : amounts) {
                    GregorianCalendar r = (GregorianCalendar) c.clone();
                    r.roll(f, a);
                    b.append(' ').append(r.get(Calendar.MONTH) + 1).append('/').append(r.get(Calendar.DATE));
                    b.append(' ').append(r.get(Calendar.HOUR_OF_DAY)).append(':').append(r.get(Calendar.SECOND));
                }
                System.out.println(b);
            }
        }
        GregorianCalendar iso = at(utc, 2021, 0, 1, 0, 0);
        iso.setFirstDayOfWeek(Calendar.MONDAY);
        iso.setMinimalDaysInFirstWeek(4);
        System.out.println("ISO weeks " + show(iso) + " woy=" + iso.get(Calendar.WEEK_OF_YEAR) + " wom="
            + iso.get(Calendar.WEEK_OF_MONTH));
        for (int a = -6; a <= 6; a += 3) {
            roll(iso, Calendar.WEEK_OF_MONTH, a);
            roll(iso, Calendar.WEEK_OF_YEAR, a);
        }
        roll(iso, Calendar.DAY_OF_WEEK, -1);
        roll(iso, Calendar.DAY_OF_WEEK, 1);
    }

    static void actualLimits() {
        System.out.println("actual limits");
        GregorianCalendar c = new GregorianCalendar(zone("UTC"), Locale.US);
        int[] fields = { Calendar.DAY_OF_MONTH, Calendar.DAY_OF_YEAR, Calendar.WEEK_OF_YEAR, Calendar.WEEK_OF_MONTH,
            Calendar.DAY_OF_WEEK_IN_MONTH, Calendar.YEAR, Calendar.HOUR };
        int[][] dates = { { 2020, 1, 10 }, { 2021, 1, 10 }, { 1900, 1, 10 }, { 2000, 1, 10 }, { 2021, 4, 31 },
            { 2026, 11, 1 }, { 2015, 0, 4 } };
        for (int[] d : dates) {
            c.clear();
            c.set(d[0], d[1], d[2]);
            StringBuilder b = new StringBuilder(d[0] + "/" + (d[1] + 1) + "/" + d[2] + ":");
            for (int f : fields) {
                b.append(' ').append(NAMES[f]).append('=').append(c.getActualMinimum(f)).append("..").append(
                    c.getActualMaximum(f));
            }
            System.out.println(b);
        }
        for (int f = 0; f < Calendar.FIELD_COUNT; f++) {
            System.out.println(NAMES[f] + " " + c.getMinimum(f) + " " + c.getGreatestMinimum(f) + " "
                + c.getLeastMaximum(f) + " " + c.getMaximum(f));
        }
        try {
            c.add(Calendar.ZONE_OFFSET, 1);
        } catch (IllegalArgumentException e) {
            System.out.println("add ZONE_OFFSET: IllegalArgumentException");
        }
        try {
            c.roll(Calendar.DST_OFFSET, 1);
        } catch (IllegalArgumentException e) {
            System.out.println("roll DST_OFFSET: IllegalArgumentException");
        }
        c.add(Calendar.ZONE_OFFSET, 0);
        System.out.println("add of 0 leaves any field alone");
    }

    static void simpleZone() {
        System.out.println("SimpleTimeZone calendar");
        SimpleTimeZone s = new SimpleTimeZone(-5 * 3600000, "Eastern", Calendar.MARCH, 8, -Calendar.SUNDAY,
            7200000, Calendar.NOVEMBER, 1, -Calendar.SUNDAY, 7200000);
        GregorianCalendar c = at(s, 2021, 2, 13, 23, 0);
        for (int h = 1; h <= 5; h++) {
            add(c, Calendar.HOUR_OF_DAY, h);
        }
        add(c, Calendar.DAY_OF_MONTH, 1);
        GregorianCalendar gap = at(s, 2021, 2, 14, 2, 30);
        System.out.println("02:30 on the spring day -> " + show(gap));
        GregorianCalendar overlap = at(s, 2021, 10, 7, 1, 30);
        System.out.println("01:30 on the autumn day -> " + show(overlap));
        TimeZone ny = zone("America/New_York");
        System.out.println("zone file: 02:30 -> " + show(at(ny, 2021, 2, 14, 2, 30)) + ", 01:30 -> " + show(at(ny,
            2021, 10, 7, 1, 30)));
    }

    public static void main(String[] args) {
        TimeZone.setDefault(TimeZone.getTimeZone("UTC"));
        monthEndsAndLeapYears();
        daylightSaving();
        rolls();
        actualLimits();
        simpleZone();
    }
}
