package java.util;

/**
 * Day arithmetic shared by the calendar and the time zones: days are counted from
 * 1970-01-01 (day 0), months run from 1 to 12, and years are astronomical (year 0 is
 * 1 BC). Both the proleptic Gregorian and the Julian calendar are given; which of them
 * a date belongs to is the calendar's business.
 */
final class CalendarDays {
    static final long MILLIS_PER_DAY = 86400000L;

    private static final int[] MONTH_START = { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 };

    private CalendarDays() {
    }

    static long floorDiv(long a, long b) {
        long q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    }

    static long floorMod(long a, long b) {
        return a - floorDiv(a, b) * b;
    }

    static boolean isGregorianLeap(long year) {
        return (year & 3) == 0 && (year % 100 != 0 || year % 400 == 0);
    }

    static boolean isJulianLeap(long year) {
        return (year & 3) == 0;
    }

    static int monthLength(int month, boolean leap) {
        if (month == 2) {
            return leap ? 29 : 28;
        }
        return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
    }

    /** Days before the first of the month (1 to 12) in a year of the given kind. */
    static int daysBeforeMonth(int month, boolean leap) {
        return MONTH_START[month - 1] + (leap && month > 2 ? 1 : 0);
    }

    /** The day of the given proleptic Gregorian date. */
    static long gregorianDay(long year, int month, int day) {
        long y = year - 1;
        long days = 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
        return days + daysBeforeMonth(month, isGregorianLeap(year)) + day - 719163;
    }

    /** The day of the given Julian calendar date. */
    static long julianDay(long year, int month, int day) {
        long y = year - 1;
        long days = 365 * y + floorDiv(y, 4);
        return days + daysBeforeMonth(month, isJulianLeap(year)) + day - 719165;
    }

    /** The proleptic Gregorian year of the day. */
    static long gregorianYear(long day) {
        long z = day + 719468;
        long era = floorDiv(z, 146097);
        long doe = z - era * 146097;
        long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        return yoe + era * 400 + (doy >= 306 ? 1 : 0);
    }

    /** Year, month (1 to 12) and day of month of the day in the proleptic Gregorian calendar. */
    static void gregorianDate(long day, long[] ymd) {
        long z = day + 719468;
        long era = floorDiv(z, 146097);
        long doe = z - era * 146097;
        long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        long mp = (5 * doy + 2) / 153;
        long d = doy - (153 * mp + 2) / 5 + 1;
        long m = mp < 10 ? mp + 3 : mp - 9;
        ymd[0] = yoe + era * 400 + (m <= 2 ? 1 : 0);
        ymd[1] = m;
        ymd[2] = d;
    }

    /** Year, month (1 to 12) and day of month of the day in the Julian calendar. */
    static void julianDate(long day, long[] ymd) {
        long c = day + 2440588 + 32082;
        long d = floorDiv(4 * c + 3, 1461);
        long e = c - floorDiv(1461 * d, 4);
        long mp = (5 * e + 2) / 153;
        ymd[2] = e - (153 * mp + 2) / 5 + 1;
        ymd[1] = mp + 3 - 12 * (mp / 10);
        ymd[0] = d - 4800 + mp / 10;
    }

    /** 1582-10-15, the first day of the Gregorian calendar by default. */
    static final long CUTOVER_DAY = -141427;

    /** The day of a date: Gregorian from the default cutover on, else Julian. */
    static long hybridDay(long year, int month, int day) {
        long g = gregorianDay(year, month, day);
        return g >= CUTOVER_DAY ? g : julianDay(year, month, day);
    }

    /** The date of a day: Gregorian from the default cutover on, else Julian. */
    static void hybridDate(long day, long[] ymd) {
        if (day >= CUTOVER_DAY) {
            gregorianDate(day, ymd);
        } else {
            julianDate(day, ymd);
        }
    }

    /** Whether the year has a February 29, Julian before 1582. */
    static boolean isHybridLeap(long year) {
        return year < 1582 ? isJulianLeap(year) : isGregorianLeap(year);
    }

    /** The day of the week, 1 (Sunday) to 7 (Saturday); day 0 was a Thursday. */
    static int dayOfWeek(long day) {
        return (int) floorMod(day + 4, 7) + 1;
    }

    /** The last day on or before the given day that falls on the day of the week (1 to 7). */
    static long onOrBefore(long day, int dayOfWeek) {
        return day - floorMod(day + 4 - (dayOfWeek - 1), 7);
    }
}
