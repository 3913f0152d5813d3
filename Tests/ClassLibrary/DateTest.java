import java.util.Date;
import java.util.EventObject;

/** Date's fields and text in UTC (the host runs with user.timezone=UTC), and EventObject. */
public class DateTest {
    @SuppressWarnings("deprecation")
    static String fields(Date d) {
        return d.getTime() + " " + d + " | " + d.toGMTString() + " | y=" + d.getYear() + " m=" + d.getMonth() + " d="
                + d.getDate() + " day=" + d.getDay() + " " + d.getHours() + ":" + d.getMinutes() + ":" + d.getSeconds()
                + " offset=" + d.getTimezoneOffset();
    }

    @SuppressWarnings("deprecation")
    public static void main(String[] args) {
        long[] times = { 0L, 1L, -1L, 86399999L, 951782400000L, 951868800000L, 4102444799999L, -2208988800000L,
                1234567890123L, -62135596800000L, 253402300799999L, -12219292800000L, -12219292800001L, -30610224000000L,
                -100000000000000L };
        for (long t : times) {
            System.out.println(fields(new Date(t)));
        }
        System.out.println(fields(new Date(100, 1, 29)));
        System.out.println(fields(new Date(99, 11, 31, 23, 59)));
        System.out.println(fields(new Date(70, 13, 40, 25, 61, 61)));
        System.out.println(fields(new Date(70, -1, 0, -1, -1, -1)));
        System.out.println(fields(new Date(-318, 9, 4, 23, 59, 59)));
        System.out.println(fields(new Date(-318, 9, 10)));
        System.out.println(fields(new Date(-318, 9, 15)));
        System.out.println(fields(new Date(-1000, 1, 29)));
        System.out.println("UTC " + Date.UTC(120, 5, 15, 12, 30, 45));
        Date d = new Date(1234567890123L);
        d.setYear(101);
        d.setMonth(1);
        d.setDate(30);
        d.setHours(5);
        d.setMinutes(6);
        d.setSeconds(7);
        System.out.println("set " + fields(d));
        Date copy = (Date) d.clone();
        copy.setTime(0);
        Date later = new Date(5);
        System.out.println("clone " + copy.getTime() + " original " + d.getTime() + " compare " + copy.compareTo(later)
                + later.compareTo(copy) + copy.compareTo(new Date(0)) + " before " + copy.before(later) + " after "
                + copy.after(later) + " equals " + copy.equals(new Date(0)) + " hash " + new Date(1L << 40).hashCode());
        EventObject e = new EventObject("src");
        System.out.println("event source " + e.getSource());
        try {
            new EventObject(null);
        } catch (IllegalArgumentException ex) {
            System.out.println("null source IllegalArgumentException");
        }
    }
}
