package java.util;

/**
 * A time zone with one raw offset and, optionally, one daylight saving rule that holds
 * every year from the start year on. A rule's day is written in one of four ways:
 * day of month (dayOfWeek 0), the n-th or (n negative) n-th last day of the week in the
 * month (dayOfWeek positive), the first day of the week on or after a day of month
 * (dayOfWeek negative, day positive) or the last one on or before it (both negative).
 * Its time is wall time, standard time or UTC. Dates before 15 October 1582 are Julian.
 */
public class SimpleTimeZone extends TimeZone {
    private static final long serialVersionUID = -403250971215465050L;

    public static final int WALL_TIME = 0;
    public static final int STANDARD_TIME = 1;
    public static final int UTC_TIME = 2;

    private static final int DOM_MODE = 1;
    private static final int DOW_IN_MONTH_MODE = 2;
    private static final int DOW_GE_DOM_MODE = 3;
    private static final int DOW_LE_DOM_MODE = 4;

    /** The longest each month can be, February counted in a leap year. */
    private static final int[] MONTH_MAX = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

    private int startMonth;
    private int startDay;
    private int startDayOfWeek;
    private int startTime;
    private int startTimeMode;
    private int endMonth;
    private int endDay;
    private int endDayOfWeek;
    private int endTime;
    private int endTimeMode;
    private int startYear;
    private int rawOffset;
    private boolean useDaylight;
    private int startMode;
    private int endMode;
    private int dstSavings = 3600000;

    public SimpleTimeZone(int rawOffset, String ID) {
        this.rawOffset = rawOffset;
        setID(ID);
    }

    public SimpleTimeZone(int rawOffset, String ID, int startMonth, int startDay, int startDayOfWeek, int startTime,
        int endMonth, int endDay, int endDayOfWeek, int endTime) {
        this(rawOffset, ID, startMonth, startDay, startDayOfWeek, startTime, WALL_TIME, endMonth, endDay,
            endDayOfWeek, endTime, WALL_TIME, 3600000);
    }

    public SimpleTimeZone(int rawOffset, String ID, int startMonth, int startDay, int startDayOfWeek, int startTime,
        int endMonth, int endDay, int endDayOfWeek, int endTime, int dstSavings) {
        this(rawOffset, ID, startMonth, startDay, startDayOfWeek, startTime, WALL_TIME, endMonth, endDay,
            endDayOfWeek, endTime, WALL_TIME, dstSavings);
    }

    public SimpleTimeZone(int rawOffset, String ID, int startMonth, int startDay, int startDayOfWeek, int startTime,
        int startTimeMode, int endMonth, int endDay, int endDayOfWeek, int endTime, int endTimeMode,
        int dstSavings) {
        setID(ID);
        this.rawOffset = rawOffset;
        this.startMonth = startMonth;
        this.startDay = startDay;
        this.startDayOfWeek = startDayOfWeek;
        this.startTime = startTime;
        this.startTimeMode = startTimeMode;
        this.endMonth = endMonth;
        this.endDay = endDay;
        this.endDayOfWeek = endDayOfWeek;
        this.endTime = endTime;
        this.endTimeMode = endTimeMode;
        this.dstSavings = dstSavings;
        decodeStartRule();
        decodeEndRule();
        if (dstSavings <= 0) {
            throw new IllegalArgumentException("Illegal daylight saving value: " + dstSavings);
        }
    }

    public void setStartYear(int year) {
        startYear = year;
    }

    public void setStartRule(int startMonth, int startDay, int startDayOfWeek, int startTime) {
        this.startMonth = startMonth;
        this.startDay = startDay;
        this.startDayOfWeek = startDayOfWeek;
        this.startTime = startTime;
        this.startTimeMode = WALL_TIME;
        decodeStartRule();
    }

    public void setStartRule(int startMonth, int startDay, int startTime) {
        setStartRule(startMonth, startDay, 0, startTime);
    }

    public void setStartRule(int startMonth, int startDay, int startDayOfWeek, int startTime, boolean after) {
        setStartRule(startMonth, after ? startDay : -startDay, -startDayOfWeek, startTime);
    }

    public void setEndRule(int endMonth, int endDay, int endDayOfWeek, int endTime) {
        this.endMonth = endMonth;
        this.endDay = endDay;
        this.endDayOfWeek = endDayOfWeek;
        this.endTime = endTime;
        this.endTimeMode = WALL_TIME;
        decodeEndRule();
    }

    public void setEndRule(int endMonth, int endDay, int endTime) {
        setEndRule(endMonth, endDay, 0, endTime);
    }

    public void setEndRule(int endMonth, int endDay, int endDayOfWeek, int endTime, boolean after) {
        setEndRule(endMonth, after ? endDay : -endDay, -endDayOfWeek, endTime);
    }

    /** Checks the start rule and turns its day and day of the week into a mode. */
    private void decodeStartRule() {
        useDaylight = startDay != 0 && endDay != 0;
        if (startDay == 0) {
            return;
        }
        int[] rule = decode("start", startMonth, startDay, startDayOfWeek, startTime);
        startMode = rule[0];
        startDay = rule[1];
        startDayOfWeek = rule[2];
    }

    private void decodeEndRule() {
        useDaylight = startDay != 0 && endDay != 0;
        if (endDay == 0) {
            return;
        }
        int[] rule = decode("end", endMonth, endDay, endDayOfWeek, endTime);
        endMode = rule[0];
        endDay = rule[1];
        endDayOfWeek = rule[2];
    }

    /** Mode, day and day of the week of a rule, or IllegalArgumentException naming what is wrong. */
    private static int[] decode(String which, int month, int day, int dayOfWeek, int time) {
        if (month < Calendar.JANUARY || month > Calendar.DECEMBER) {
            throw new IllegalArgumentException("Illegal " + which + " month " + month);
        }
        if (time < 0 || time > CalendarDays.MILLIS_PER_DAY) {
            throw new IllegalArgumentException("Illegal " + which + " time " + time);
        }
        int mode;
        if (dayOfWeek == 0) {
            mode = DOM_MODE;
        } else if (dayOfWeek > 0) {
            mode = DOW_IN_MONTH_MODE;
        } else {
            dayOfWeek = -dayOfWeek;
            if (day > 0) {
                mode = DOW_GE_DOM_MODE;
            } else {
                day = -day;
                mode = DOW_LE_DOM_MODE;
            }
        }
        if (dayOfWeek > Calendar.SATURDAY) {
            throw new IllegalArgumentException("Illegal " + which + " day of week " + dayOfWeek);
        }
        if (mode == DOW_IN_MONTH_MODE) {
            if (day < -5 || day > 5) {
                throw new IllegalArgumentException("Illegal " + which + " day of week in month " + day);
            }
        } else if (day < 1 || day > MONTH_MAX[month]) {
            throw new IllegalArgumentException("Illegal " + which + " day " + day);
        }
        return new int[] { mode, day, dayOfWeek };
    }

    /** The first day (since 1970) of a rule's date in the year. */
    private static long ruleDay(long year, int mode, int month, int day, int dayOfWeek) {
        boolean leap = CalendarDays.isHybridLeap(year);
        int length = CalendarDays.monthLength(month + 1, leap);
        long first = CalendarDays.hybridDay(year, month + 1, 1);
        switch (mode) {
        case DOM_MODE:
            return first + Math.min(day, length) - 1;
        case DOW_IN_MONTH_MODE:
            if (day > 0) {
                return CalendarDays.onOrBefore(first + 6, dayOfWeek) + 7 * (day - 1);
            }
            return CalendarDays.onOrBefore(first + length - 1, dayOfWeek) + 7 * (day + 1);
        case DOW_GE_DOM_MODE:
            return CalendarDays.onOrBefore(first + Math.min(day, length) - 1 + 6, dayOfWeek);
        default:
            return CalendarDays.onOrBefore(first + Math.min(day, length) - 1, dayOfWeek);
        }
    }

    /** A rule's time in local standard time: wall time ends are in daylight time. */
    private long ruleMoment(long year, boolean start) {
        long day = start ? ruleDay(year, startMode, startMonth, startDay, startDayOfWeek) : ruleDay(year, endMode,
            endMonth, endDay, endDayOfWeek);
        int time = start ? startTime : endTime;
        int mode = start ? startTimeMode : endTimeMode;
        long moment = day * CalendarDays.MILLIS_PER_DAY + time;
        if (mode == UTC_TIME) {
            moment += rawOffset;
        } else if (mode != STANDARD_TIME && !start) {
            moment -= dstSavings;
        }
        return moment;
    }

    /** Whether daylight saving is in effect at the local standard time of the year. */
    private boolean inDaylight(long year, long standardLocal) {
        if (!useDaylight || year < startYear) {
            return false;
        }
        long start = ruleMoment(year, true);
        long end = ruleMoment(year, false);
        if (start <= end) {
            return standardLocal >= start && standardLocal < end;
        }
        return standardLocal < end || standardLocal >= start;
    }

    public int getOffset(int era, int year, int month, int day, int dayOfWeek, int millis) {
        if (era != GregorianCalendar.AD && era != GregorianCalendar.BC) {
            throw new IllegalArgumentException("Illegal era " + era);
        }
        boolean leap = CalendarDays.isHybridLeap(year);
        if (month < Calendar.JANUARY || month > Calendar.DECEMBER || day < 1
            || day > CalendarDays.monthLength(month + 1, leap) || dayOfWeek < Calendar.SUNDAY
            || dayOfWeek > Calendar.SATURDAY || millis < 0 || millis >= CalendarDays.MILLIS_PER_DAY) {
            throw new IllegalArgumentException();
        }
        if (era != GregorianCalendar.AD) {
            return rawOffset;
        }
        long local = CalendarDays.hybridDay(year, month + 1, day) * CalendarDays.MILLIS_PER_DAY + millis;
        return inDaylight(year, local) ? rawOffset + dstSavings : rawOffset;
    }

    public int getOffset(long date) {
        if (!useDaylight) {
            return rawOffset;
        }
        long local = date + rawOffset;
        long[] ymd = new long[3];
        CalendarDays.hybridDate(CalendarDays.floorDiv(local, CalendarDays.MILLIS_PER_DAY), ymd);
        return inDaylight(ymd[0], local) ? rawOffset + dstSavings : rawOffset;
    }

    public int getRawOffset() {
        return rawOffset;
    }

    public void setRawOffset(int offsetMillis) {
        rawOffset = offsetMillis;
    }

    public void setDSTSavings(int millisSavedDuringDST) {
        if (millisSavedDuringDST <= 0) {
            throw new IllegalArgumentException("Illegal daylight saving value: " + millisSavedDuringDST);
        }
        dstSavings = millisSavedDuringDST;
    }

    public int getDSTSavings() {
        return useDaylight ? dstSavings : 0;
    }

    public boolean useDaylightTime() {
        return useDaylight;
    }

    public boolean inDaylightTime(Date date) {
        return getOffset(date.getTime()) != rawOffset;
    }

    public Object clone() {
        return super.clone();
    }

    public synchronized int hashCode() {
        int h = getID().hashCode() * 31 + rawOffset;
        h = h * 31 + (useDaylight ? 1231 : 1237);
        if (!useDaylight) {
            return h;
        }
        int[] rules = { startMonth, startDay, startDayOfWeek, startTime, endMonth, endDay, endDayOfWeek, endTime };
        for (int v : rules) {
            h = h * 31 + v;
        }
        return h;
    }

    public boolean equals(Object obj) {
        if (this == obj) {
            return true;
        }
        if (!(obj instanceof SimpleTimeZone)) {
            return false;
        }
        SimpleTimeZone that = (SimpleTimeZone) obj;
        return getID().equals(that.getID()) && hasSameRules(that);
    }

    public boolean hasSameRules(TimeZone other) {
        if (this == other) {
            return true;
        }
        if (!(other instanceof SimpleTimeZone)) {
            return false;
        }
        SimpleTimeZone that = (SimpleTimeZone) other;
        return rawOffset == that.rawOffset && useDaylight == that.useDaylight
            && (!useDaylight || dstSavings == that.dstSavings && startMode == that.startMode
                && startMonth == that.startMonth && startDay == that.startDay
                && startDayOfWeek == that.startDayOfWeek && startTime == that.startTime
                && startTimeMode == that.startTimeMode && endMode == that.endMode && endMonth == that.endMonth
                && endDay == that.endDay && endDayOfWeek == that.endDayOfWeek && endTime == that.endTime
                && endTimeMode == that.endTimeMode && startYear == that.startYear);
    }

    public String toString() {
        return getClass().getName() + "[id=" + getID() + ",offset=" + rawOffset + ",dstSavings=" + dstSavings
            + ",useDaylight=" + useDaylight + ",startYear=" + startYear + ",startMode=" + startMode + ",startMonth="
            + startMonth + ",startDay=" + startDay + ",startDayOfWeek=" + startDayOfWeek + ",startTime="
            + startTime + ",startTimeMode=" + startTimeMode + ",endMode=" + endMode + ",endMonth=" + endMonth
            + ",endDay=" + endDay + ",endDayOfWeek=" + endDayOfWeek + ",endTime=" + endTime + ",endTimeMode="
            + endTimeMode + "]";
    }
}
