import java.util.Arrays;
import java.util.Calendar;
import java.util.Date;
import java.util.List;
import java.util.Locale;
import java.util.SimpleTimeZone;
import java.util.TimeZone;

// Time zones: SimpleTimeZone in every rule mode (day of month, n-th and last day of the
// week, day of the week on or after and on or before a date; wall, standard and UTC
// times), its argument checks and messages, equals, hashCode and toString; the zones of
// the zoneinfo files (offsets around the changes of 2021 and 2026 in New York, Berlin,
// Sydney and London), custom "GMT+hh:mm" ids, unknown ids, the three-letter ids of older
// releases, display names and the default zone.
public class TimeZones {
    static final long HOUR = 3600000L;

    static TimeZone zone(String id) {
        TimeZone z = TimeZone.getTimeZone(id);
        if (!z.getID().equals(id)) {
            System.out.println("MISSING ZONE " + id + " (is the tzdata package installed?)");
        }
        return z;
    }

    /** The offsets in minutes at each hour of the UTC day (y, m, d). */
    static String day(TimeZone z, long dayStart) {
        StringBuilder b = new StringBuilder();
        for (int h = 0; h < 24; h++) {
            b.append(' ').append(z.getOffset(dayStart + h * HOUR) / 60000);
        }
        return b.toString();
    }

    static void simpleRules() {
        System.out.println("SimpleTimeZone rules");
        SimpleTimeZone[] zones = {
            new SimpleTimeZone(-5 * 3600000, "ge", Calendar.MARCH, 8, -Calendar.SUNDAY, 7200000, Calendar.NOVEMBER,
                1, -Calendar.SUNDAY, 7200000),
            new SimpleTimeZone(3600000, "last", Calendar.MARCH, -1, Calendar.SUNDAY, 3600000,
                SimpleTimeZone.UTC_TIME, Calendar.OCTOBER, -1, Calendar.SUNDAY, 3600000, SimpleTimeZone.UTC_TIME,
                3600000),
            new SimpleTimeZone(10 * 3600000, "south", Calendar.OCTOBER, 1, Calendar.SUNDAY, 7200000,
                SimpleTimeZone.STANDARD_TIME, Calendar.APRIL, 1, Calendar.SUNDAY, 7200000,
                SimpleTimeZone.STANDARD_TIME, 3600000),
            new SimpleTimeZone(0, "dom", Calendar.APRIL, 15, 0, 0, Calendar.SEPTEMBER, 30, 0, 0, 1800000),
            new SimpleTimeZone(2 * 3600000, "le", Calendar.MAY, -20, -Calendar.FRIDAY, 3600000, Calendar.AUGUST,
                -31, -Calendar.MONDAY, 3600000, 7200000),
            new SimpleTimeZone(-3 * 3600000, "second", Calendar.FEBRUARY, 2, Calendar.TUESDAY, 0,
                Calendar.NOVEMBER, -2, Calendar.THURSDAY, 86400000) };
        long[] days = { 1615680000000L, 1615766400000L, 1616889600000L, 1635552000000L, 1635638400000L,
            1636156800000L, 1636243200000L, 1633132800000L, 1617408000000L, 1618444800000L, 1632960000000L,
            1621555200000L, 1630281600000L, 1612828800000L, 1637193600000L };
        for (SimpleTimeZone z : zones) {
            System.out.println(z);
            System.out.println("  raw " + z.getRawOffset() + " savings " + z.getDSTSavings() + " daylight "
                + z.useDaylightTime() + " hash " + z.hashCode());
            for (long d : days) {
                System.out.println("  " + new Date(d).getTime() / 86400000 + ":" + day(z, d));
            }
            System.out.println("  era form: " + z.getOffset(1, 2021, 6, 1, 5, 0) + " " + z.getOffset(1, 2021, 0, 1,
                6, 0) + " " + z.getOffset(0, 2021, 6, 1, 5, 0));
        }
        SimpleTimeZone s = (SimpleTimeZone) zones[0].clone();
        System.out.println("clone equal " + s.equals(zones[0]) + " same rules " + s.hasSameRules(zones[0]));
        s.setStartYear(2022);
        System.out.println("from 2022: " + s.getOffset(1616000000000L) + " " + s.getOffset(1648000000000L)
            + " equal " + s.equals(zones[0]));
        s.setStartRule(Calendar.APRIL, 1, Calendar.SUNDAY, 7200000);
        s.setEndRule(Calendar.OCTOBER, -1, Calendar.SUNDAY, 7200000);
        System.out.println(s);
        s.setStartRule(Calendar.MARCH, 10, 3600000);
        s.setEndRule(Calendar.OCTOBER, 20, Calendar.SATURDAY, 3600000, false);
        System.out.println(s);
        s.setStartRule(Calendar.MARCH, 10, Calendar.SATURDAY, 3600000, true);
        s.setDSTSavings(1800000);
        s.setRawOffset(-4 * 3600000);
        System.out.println(s);
        System.out.println("same rules " + s.hasSameRules(zones[0]) + ", with other id " + s.hasSameRules(
            (SimpleTimeZone) s.clone()));
        SimpleTimeZone plain = new SimpleTimeZone(3600000, "plain");
        System.out.println(plain + " savings " + plain.getDSTSavings() + " in daylight " + plain.inDaylightTime(
            new Date(1625000000000L)) + " hash " + plain.hashCode());
        System.out.println("same rules as a zone file without changes: " + plain.hasSameRules(zone("Etc/GMT-1"))
            + " " + zone("Etc/GMT-1").hasSameRules(plain));
    }

    static void simpleErrors() {
        System.out.println("SimpleTimeZone errors");
        int[][] rules = { { 12, 1, 0, 0 }, { -1, 1, 0, 0 }, { 2, 6, 1, 0 }, { 2, -6, 1, 0 }, { 2, 1, 8, 0 },
            { 2, 1, -8, 0 }, { 2, 32, 0, 0 }, { 1, 30, 0, 0 }, { 2, 1, 0, -1 }, { 2, 1, 0, 86400001 },
            { 2, -32, -1, 0 }, { 2, 0, 0, 0 } };
        for (int[] r : rules) {
            try {
                SimpleTimeZone z = new SimpleTimeZone(0, "q", r[0], r[1], r[2], r[3], 9, 1, 0, 0);
                System.out.println("start ok, daylight " + z.useDaylightTime());
            } catch (IllegalArgumentException e) {
                System.out.println(e.getMessage());
            }
            try {
                SimpleTimeZone z = new SimpleTimeZone(0, "q", 9, 1, 0, 0, r[0], r[1], r[2], r[3]);
                System.out.println("end ok, daylight " + z.useDaylightTime());
            } catch (IllegalArgumentException e) {
                System.out.println(e.getMessage());
            }
        }
        try {
            new SimpleTimeZone(0, "q", 2, 1, 0, 0, 9, 1, 0, 0, 0);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        try {
            new SimpleTimeZone(0, "q").setDSTSavings(-5);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        SimpleTimeZone z = new SimpleTimeZone(3600000, "X", 2, -1, 1, 3600000, 9, -1, 1, 3600000);
        int[][] args = { { 2, 2021, 0, 1, 1, 0 }, { -1, 2021, 0, 1, 1, 0 }, { 1, 2021, 12, 1, 1, 0 },
            { 1, 2021, 1, 29, 1, 0 }, { 1, 2020, 1, 29, 1, 0 }, { 1, 2021, 1, 0, 1, 0 }, { 1, 2021, 1, 1, 8, 0 },
            { 1, 2021, 1, 1, 1, -1 }, { 1, 2021, 1, 1, 1, 86400000 } };
        for (int[] a : args) {
            try {
                System.out.println(z.getOffset(a[0], a[1], a[2], a[3], a[4], a[5]));
            } catch (IllegalArgumentException e) {
                System.out.println("IllegalArgumentException " + (e.getMessage() == null ? "" : e.getMessage()));
            }
        }
        try {
            z.setID(null);
        } catch (NullPointerException e) {
            System.out.println("setID(null): NullPointerException");
        }
    }

    static void zoneFiles() {
        System.out.println("zone files");
        String[] ids = { "America/New_York", "Europe/Berlin", "Australia/Sydney", "Europe/London", "Asia/Tokyo",
            "UTC" };
        long[] days = { 1615680000000L, 1615766400000L, 1616889600000L, 1635552000000L, 1635638400000L,
            1636243200000L, 1633132800000L, 1617408000000L, 1774742400000L, 1792886400000L };
        for (String id : ids) {
            TimeZone z = zone(id);
            System.out.println(id + " raw " + z.getRawOffset() + " savings " + z.getDSTSavings() + " daylight "
                + z.useDaylightTime());
            for (long d : days) {
                System.out.println("  " + d / 86400000 + ":" + day(z, d) + (z.inDaylightTime(new Date(d)) ? " D"
                    : ""));
            }
            System.out.println("  era form, July and January: " + z.getOffset(1, 2021, 6, 1, 5, 0) + " "
                + z.getOffset(1, 2021, 0, 1, 6, 0));
            System.out.println("  names: " + z.getDisplayName(false, TimeZone.SHORT, Locale.US) + " "
                + z.getDisplayName(true, TimeZone.SHORT, Locale.US));
            TimeZone copy = (TimeZone) z.clone();
            copy.setID("Copy");
            System.out.println("  copy: same rules " + copy.hasSameRules(z) + ", equal " + copy.equals(z)
                + ", original id " + z.getID());
        }
        TimeZone ny = zone("America/New_York");
        System.out.println("New York long names: " + ny.getDisplayName() + " / " + ny.getDisplayName(true,
            TimeZone.LONG) + " / " + ny.getDisplayName(Locale.US));
        System.out.println("London long names: " + zone("Europe/London").getDisplayName(false, TimeZone.LONG,
            Locale.US) + " / " + zone("Europe/London").getDisplayName(true, TimeZone.LONG, Locale.US));
        System.out.println("UTC: " + zone("UTC").getDisplayName(false, TimeZone.LONG, Locale.US));
        System.out.println("same rules New York and Berlin " + ny.hasSameRules(zone("Europe/Berlin"))
            + ", New York and itself " + ny.hasSameRules(zone("America/New_York")));
        TimeZone raw = zone("Europe/Berlin");
        raw.setRawOffset(2 * 3600000);
        System.out.println("Berlin moved by an hour: raw " + raw.getRawOffset() + " winter " + raw.getOffset(
            1612137600000L) + " summer " + raw.getOffset(1625097600000L));
        try {
            zone("UTC").getDisplayName(false, 2, Locale.US);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
    }

    static void ids() {
        System.out.println("ids");
        String[] ids = { "GMT+5", "GMT+05", "GMT+0530", "GMT+530", "GMT-5:30", "GMT+05:30", "GMT+0", "GMT-0",
            "GMT+23:59", "GMT+24:00", "GMT+5:3", "GMT+05:60", "GMT+123", "GMT+12345", "GMT+", "gmt+5", "GMT 5",
            "UTC+5", "GMT", "UTC", "Foo/Bar", "", "GMT+05:30:00", "GMT-0100", "Etc/GMT+5", "GMT0", "Z",
            "../UTC", "/etc/localtime", "PST", "JST", "AET" };
        for (String id : ids) {
            TimeZone z = TimeZone.getTimeZone(id);
            System.out.println("'" + id + "' -> " + z.getID() + " " + z.getRawOffset() + " " + z.getDisplayName(false,
                TimeZone.SHORT, Locale.US) + " | " + z.getDisplayName(true, TimeZone.SHORT, Locale.US) + " | "
                + z.getDisplayName(false, TimeZone.LONG, Locale.US));
        }
        System.out.println("PST like Los Angeles " + zone("PST").hasSameRules(zone("America/Los_Angeles")));
        try {
            TimeZone.getTimeZone((String) null);
        } catch (NullPointerException e) {
            System.out.println("null id: NullPointerException");
        }
        List<String> all = Arrays.asList(TimeZone.getAvailableIDs());
        for (String id : new String[] { "UTC", "GMT", "Europe/Berlin", "America/New_York", "PST", "posixrules",
            "right/UTC", "posix/Europe/Berlin" }) {
            System.out.print(" " + id + ":" + all.contains(id));
        }
        System.out.println();
        List<String> plusOne = Arrays.asList(TimeZone.getAvailableIDs(3600000));
        List<String> minusFive = Arrays.asList(TimeZone.getAvailableIDs(-5 * 3600000));
        System.out.println("+1: Berlin " + plusOne.contains("Europe/Berlin") + " Paris " + plusOne.contains(
            "Europe/Paris") + " London " + plusOne.contains("Europe/London") + "; -5: New York " + minusFive
            .contains("America/New_York") + " Berlin " + minusFive.contains("Europe/Berlin"));
    }

    static void defaults() {
        System.out.println("default zone");
        TimeZone.setDefault(zone("Australia/Sydney"));
        TimeZone d = TimeZone.getDefault();
        System.out.println(d.getID() + " " + d.getRawOffset());
        d.setID("Changed");
        System.out.println("getDefault gives a copy: " + TimeZone.getDefault().getID());
        TimeZone mine = new SimpleTimeZone(3 * 3600000, "Mine");
        TimeZone.setDefault(mine);
        mine.setRawOffset(0);
        System.out.println("setDefault keeps a copy: " + TimeZone.getDefault().getRawOffset());
        System.out.println("new Date(0) " + new Date(0));
    }

    public static void main(String[] args) {
        simpleRules();
        simpleErrors();
        zoneFiles();
        ids();
        defaults();
    }
}
