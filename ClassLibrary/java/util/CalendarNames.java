package java.util;

/** The English names of the calendar fields that have names, in the order of their values. */
final class CalendarNames {
    private static final String[] ERAS = { "BC", "AD" };
    private static final String[] MONTHS = { "January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December" };
    private static final String[] SHORT_MONTHS = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
        "Oct", "Nov", "Dec" };
    /** Day names from index 1 (Sunday); index 0 has none. */
    private static final String[] DAYS = { null, "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
        "Saturday" };
    private static final String[] SHORT_DAYS = { null, "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    private static final String[] AM_PM = { "AM", "PM" };

    private CalendarNames() {
    }

    /** The names of the field's values in the style (SHORT or LONG), or null when it has none. */
    static String[] names(int field, int style) {
        boolean full = style == Calendar.LONG;
        switch (field) {
        case Calendar.ERA:
            return ERAS;
        case Calendar.MONTH:
            return full ? MONTHS : SHORT_MONTHS;
        case Calendar.DAY_OF_WEEK:
            return full ? DAYS : SHORT_DAYS;
        case Calendar.AM_PM:
            return AM_PM;
        default:
            return null;
        }
    }
}
