import java.util.Date;
import java.util.TimeZone;

// java.util.Date's local-time members through the default time zone: the deprecated
// constructors, getters and setters (values out of range carry over), toString in
// several zones and seasons, toGMTString, getTimezoneOffset, Date.UTC and Date.parse
// over the forms its documentation lists, with the texts it refuses.
@SuppressWarnings("deprecation")
public class Dates {
    static TimeZone zone(String id) {
        TimeZone z = TimeZone.getTimeZone(id);
        if (!z.getID().equals(id)) {
            System.out.println("MISSING ZONE " + id + " (is the tzdata package installed?)");
        }
        return z;
    }

    static String fields(Date d) {
        return d + " | " + d.toGMTString() + " | " + (d.getYear() + 1900) + "/" + (d.getMonth() + 1) + "/"
            + d.getDate() + " day " + d.getDay() + " " + d.getHours() + ":" + d.getMinutes() + ":" + d.getSeconds()
            + " offset " + d.getTimezoneOffset();
    }

    static void inZone(String id) {
        TimeZone.setDefault(zone(id));
        System.out.println(id);
        long[] times = { 0L, 1609459200000L, 1625097600000L, 1615705200000L, 1616893200000L, 1633190400000L,
            951782400000L, 4102444799999L, -2208988800000L, -12219206400000L, -62135596800000L };
        for (long t : times) {
            System.out.println("  " + t + ": " + fields(new Date(t)));
        }
        Date local = new Date(121, 5, 15, 13, 5, 6);
        System.out.println("  2021-06-15 13:05:06 local = " + local.getTime() + " " + fields(local));
        System.out.println("  2021-01-15 = " + new Date(121, 0, 15).getTime());
        System.out.println("  carried over: " + fields(new Date(121, 13, 32, 25, 61, 61)));
        System.out.println("  year 0: " + fields(new Date(-1900, 0, 1)));
        Date d = new Date(121, 0, 31, 12, 0);
        d.setMonth(1);
        System.out.println("  Jan 31 set to February: " + d);
        d.setDate(0);
        System.out.println("  day 0: " + d);
        d.setHours(-1);
        System.out.println("  hour -1: " + d);
        d.setYear(100);
        d.setMinutes(90);
        d.setSeconds(-5);
        System.out.println("  year 2000, minute 90, second -5: " + d);
    }

    static void parse() {
        System.out.println("parse in New York");
        TimeZone.setDefault(zone("America/New_York"));
        String[] texts = { "Sat, 12 Aug 1995 13:30:00 GMT", "Sat, 12 Aug 1995 13:30:00 GMT+0430", "12 Aug 1995 13:30:00",
            "8/12/1995", "8/12/95 1:30 PM", "Aug 12, 1995 1:30:45 pm EDT", "1995 Aug 12", "Mar 5 2020",
            "12 Aug 1995 13:30 -5", "12 Aug 1995 13:30 +0100", "Thurs Aug 12 95", "12 Aug 1995 (a (nested) note) 10:00",
            "12 Aug 1995 25:00", "Aug 32 1995", "13 PM Aug 1 1995", "x", "", "Aug 12 1995 10:00 CST", "1/2/3",
            "12:30 Aug 1 2000", "Aug 1 2000 12:30 am", "Aug 1 2000 12 am", "2021-06-15", "Jun 15 2021 10:20:30 UTC",
            "Jun 15 2021 10:20:30 UT", "jun 15 2021 10:20:30 pdt", "Tue Jun 15 10:20:30 EDT 2021", "Jun 15 95",
            "Jun 15 1969 10:20:30.5", "Jun 15, 2021 10:20:30 GMT-0130", "J 15 2021", "Jun 15 2021 a",
            "Jun 15 2021 10:20:30 MEZ", "15 Jun 2021 10:20:30 GMT+14", "Jun 15 2021 10 20", "Sept 1 2001",
            "Jun 15 2021 10:20:30 +5:30", "Mon, 14 Mar 2021 02:30:00" };
        for (String s : texts) {
            try {
                long t = Date.parse(s);
                System.out.println("'" + s + "' -> " + t + " " + new Date(t));
            } catch (IllegalArgumentException e) {
                System.out.println("'" + s + "' -> IllegalArgumentException");
            }
        }
        System.out.println("new Date(String) " + new Date("Sat, 12 Aug 1995 13:30:00 GMT").getTime());
        System.out.println("UTC " + Date.UTC(121, 5, 15, 12, 30, 45) + " " + Date.UTC(70, 0, 1, 0, 0, 0) + " "
            + Date.UTC(99, 11, 31, 23, 59, 60));
    }

    public static void main(String[] args) {
        inZone("UTC");
        inZone("Europe/Berlin");
        inZone("America/New_York");
        inZone("Australia/Sydney");
        inZone("GMT-03:30");
        parse();
    }
}
