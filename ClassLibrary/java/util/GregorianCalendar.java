package java.util;

/**
 * The Gregorian calendar, with the Julian calendar before the cutover (by default the
 * first Gregorian day, 15 October 1582, follows 4 October 1582). Years before year 1 are
 * years of the era BC: 1 BC, 2 BC... (year 0 and below in astronomical numbering).
 *
 * Week numbers: a week starts on getFirstDayOfWeek(); week 1 of a month or year is the
 * first week with at least getMinimalDaysInFirstWeek() days in it, so days before it
 * are in week 0 of the month, or in the last week of the year before. The last days of
 * December can be in week 1 of the next year.
 */
public class GregorianCalendar extends Calendar {
    private static final long serialVersionUID = -8125100834729963327L;

    public static final int BC = 0;
    public static final int AD = 1;

    private static final long DAY = CalendarDays.MILLIS_PER_DAY;
    private static final long DEFAULT_CUTOVER = -12219292800000L;

    private static final int[] MINIMUM = { 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, -13 * 3600000, 0 };
    private static final int[] LEAST_MAXIMUM = { 1, 292269054, 11, 50, 3, 28, 355, 7, 3, 1, 11, 23, 59, 59, 999,
        14 * 3600000, 20 * 60000 };
    private static final int[] MAXIMUM = { 1, 292278994, 11, 53, 6, 31, 366, 7, 6, 1, 11, 23, 59, 59, 999,
        14 * 3600000, 2 * 3600000 };

    /** The date groups, from which the most recently set fields pick one (see computeTime). */
    private static final int[][] DATE_GROUPS = { { DAY_OF_MONTH }, { WEEK_OF_MONTH, DAY_OF_WEEK },
        { DAY_OF_WEEK_IN_MONTH, DAY_OF_WEEK }, { DAY_OF_YEAR }, { WEEK_OF_YEAR, DAY_OF_WEEK } };
    private static final int[][] TIME_GROUPS = { { HOUR_OF_DAY }, { AM_PM, HOUR } };

    private long gregorianCutover = DEFAULT_CUTOVER;
    /** The first day (since 1970) of the Gregorian calendar. */
    private long cutoverDay = CalendarDays.floorDiv(DEFAULT_CUTOVER, DAY);

    public GregorianCalendar() {
        this(TimeZone.getDefault(), Locale.getDefault());
    }

    public GregorianCalendar(TimeZone zone) {
        this(zone, Locale.getDefault());
    }

    public GregorianCalendar(Locale aLocale) {
        this(TimeZone.getDefault(), aLocale);
    }

    public GregorianCalendar(TimeZone zone, Locale aLocale) {
        super(zone, aLocale);
        setTimeInMillis(System.currentTimeMillis());
    }

    public GregorianCalendar(int year, int month, int dayOfMonth) {
        this(year, month, dayOfMonth, 0, 0, 0);
    }

    public GregorianCalendar(int year, int month, int dayOfMonth, int hourOfDay, int minute) {
        this(year, month, dayOfMonth, hourOfDay, minute, 0);
    }

    public GregorianCalendar(int year, int month, int dayOfMonth, int hourOfDay, int minute, int second) {
        super(TimeZone.getDefault(), Locale.getDefault());
        set(YEAR, year);
        set(MONTH, month);
        set(DAY_OF_MONTH, dayOfMonth);
        boolean afternoon = hourOfDay >= 12 && hourOfDay <= 23;
        set(AM_PM, afternoon ? PM : AM);
        set(HOUR, afternoon ? hourOfDay - 12 : hourOfDay);
        set(HOUR_OF_DAY, hourOfDay);
        set(MINUTE, minute);
        set(SECOND, second);
    }

    public void setGregorianChange(Date date) {
        long cutover = date.getTime();
        if (cutover == gregorianCutover) {
            return;
        }
        complete();
        gregorianCutover = cutover;
        cutoverDay = CalendarDays.floorDiv(cutover, DAY);
        setTimeInMillis(time);
    }

    public final Date getGregorianChange() {
        return new Date(gregorianCutover);
    }

    /** Whether the year (astronomical for years before 1) has a February 29 in this calendar. */
    public boolean isLeapYear(int year) {
        return monthStart(year, 3) - monthStart(year, 2) == 29;
    }

    // Days ----------------------------------------------------------------------------

    /** The day of the first of the month (1 to 12): Gregorian from the cutover on, else Julian. */
    private long monthStart(long year, int month) {
        long g = CalendarDays.gregorianDay(year, month, 1);
        return g >= cutoverDay ? g : CalendarDays.julianDay(year, month, 1);
    }

    /** The day of a day of month, counted from the first and read in either calendar as needed. */
    private long dayOfMonth(long year, int month, long dayOfMonth) {
        long g = CalendarDays.gregorianDay(year, month, 1) + dayOfMonth - 1;
        return g >= cutoverDay ? g : CalendarDays.julianDay(year, month, 1) + dayOfMonth - 1;
    }

    private long nextMonthStart(long year, int month) {
        return month == 12 ? monthStart(year + 1, 1) : monthStart(year, month + 1);
    }

    private void dateOf(long day, long[] ymd) {
        if (day >= cutoverDay) {
            CalendarDays.gregorianDate(day, ymd);
        } else {
            CalendarDays.julianDate(day, ymd);
        }
    }

    /** The first day of week 1 of the month or year that starts on the given day. */
    private long weekOneStart(long periodStart) {
        long weekStart = CalendarDays.onOrBefore(periodStart, getFirstDayOfWeek());
        long daysInFirstWeek = 7 - (periodStart - weekStart);
        return daysInFirstWeek >= getMinimalDaysInFirstWeek() ? weekStart : weekStart + 7;
    }

    private long weekNumber(long periodStart, long day) {
        return CalendarDays.floorDiv(day - weekOneStart(periodStart), 7) + 1;
    }

    private int weekOfYear(long year, long day) {
        long start = monthStart(year, 1);
        long week = weekNumber(start, day);
        if (week <= 0) {
            return (int) weekNumber(monthStart(year - 1, 1), day);
        }
        if (day >= weekOneStart(monthStart(year + 1, 1))) {
            return 1;
        }
        return (int) week;
    }

    // Fields from the time --------------------------------------------------------------

    protected void computeFields() {
        int[] values = new int[FIELD_COUNT];
        fieldsAt(time, values);
        for (int i = 0; i < FIELD_COUNT; i++) {
            setComputed(i, values[i]);
        }
    }

    /** Every field's value at the instant. */
    private void fieldsAt(long utc, int[] values) {
        int[] offsets = new int[2];
        getTimeZone().offsetsAt(utc, offsets);
        fieldsAt(utc, offsets, values);
    }

    /** Every field's value at the instant with the given standard offset and daylight saving. */
    private void fieldsAt(long utc, int[] offsets, int[] values) {
        long local = utc + offsets[0] + offsets[1];
        long day = CalendarDays.floorDiv(local, DAY);
        int millis = (int) (local - day * DAY);
        long[] ymd = new long[3];
        dateOf(day, ymd);
        long year = ymd[0];
        int month = (int) ymd[1];
        values[ERA] = year > 0 ? AD : BC;
        values[YEAR] = (int) (year > 0 ? year : 1 - year);
        values[MONTH] = month - 1;
        values[DAY_OF_MONTH] = (int) ymd[2];
        values[DAY_OF_WEEK] = CalendarDays.dayOfWeek(day);
        values[DAY_OF_YEAR] = (int) (day - monthStart(year, 1) + 1);
        long first = monthStart(year, month);
        values[DAY_OF_WEEK_IN_MONTH] = (int) ((day - first) / 7 + 1);
        values[WEEK_OF_MONTH] = (int) weekNumber(first, day);
        values[WEEK_OF_YEAR] = weekOfYear(year, day);
        int hour = millis / 3600000;
        values[HOUR_OF_DAY] = hour;
        values[AM_PM] = hour / 12;
        values[HOUR] = hour % 12;
        values[MINUTE] = millis / 60000 % 60;
        values[SECOND] = millis / 1000 % 60;
        values[MILLISECOND] = millis % 1000;
        values[ZONE_OFFSET] = offsets[0];
        values[DST_OFFSET] = offsets[1];
    }

    // The time from the fields -----------------------------------------------------------

    /**
     * Picks the group of fields the time is worked out from: a group whose fields are all
     * set beats one with unset fields; among those, the group whose most recent set is the
     * latest wins, then the one whose next most recent is, and so on; remaining ties go to
     * the group listed first. The year and month take part in no choice.
     */
    private int selectGroup(int[][] groups) {
        int best = 0;
        boolean bestComplete = false;
        int[] bestStamps = null;
        for (int g = 0; g < groups.length; g++) {
            int[] group = groups[g];
            int[] stamps = new int[group.length];
            boolean complete = true;
            for (int i = 0; i < group.length; i++) {
                stamps[i] = stampOf(group[i]);
                complete &= stamps[i] != UNSET;
            }
            Arrays.sort(stamps);
            if (bestStamps == null || complete && !bestComplete
                || complete == bestComplete && laterThan(stamps, bestStamps)) {
                best = g;
                bestComplete = complete;
                bestStamps = stamps;
            }
        }
        return best;
    }

    /** Whether the sorted stamps a are more recent than the sorted stamps b, newest first. */
    private static boolean laterThan(int[] a, int[] b) {
        int i = a.length - 1;
        int j = b.length - 1;
        while (i >= 0 && j >= 0) {
            if (a[i] != b[j]) {
                return a[i] > b[j];
            }
            i--;
            j--;
        }
        return false;
    }

    private int valueOr(int field, int unset) {
        return stampOf(field) != UNSET ? internalGet(field) : unset;
    }

    /** Days from the start of a week to the day of the week, any value read modulo 7. */
    private int daysIntoWeek(int dayOfWeek) {
        return (int) CalendarDays.floorMod(dayOfWeek - getFirstDayOfWeek(), 7);
    }

    private long dayFromFields(long year) {
        int group = selectGroup(DATE_GROUPS);
        int dayOfWeek = valueOr(DAY_OF_WEEK, getFirstDayOfWeek());
        if (group == 3) {
            return monthStart(year, 1) + valueOr(DAY_OF_YEAR, 1) - 1;
        }
        if (group == 4) {
            return weekOneStart(monthStart(year, 1)) + (valueOr(WEEK_OF_YEAR, 1) - 1) * 7L
                + daysIntoWeek(dayOfWeek);
        }
        int monthField = valueOr(MONTH, JANUARY);
        year += CalendarDays.floorDiv(monthField, 12);
        int month = (int) CalendarDays.floorMod(monthField, 12) + 1;
        if (group == 0) {
            return dayOfMonth(year, month, valueOr(DAY_OF_MONTH, 1));
        }
        long first = monthStart(year, month);
        if (group == 1 && stampOf(WEEK_OF_MONTH) != UNSET) {
            return weekOneStart(first) + (internalGet(WEEK_OF_MONTH) - 1) * 7L + daysIntoWeek(dayOfWeek);
        }
        // The n-th such day of the week in the month (the first when only the day of the
        // week was set), or counted from the month's end when n is negative.
        int n = valueOr(DAY_OF_WEEK_IN_MONTH, 1);
        if (group == 1) {
            n = 1;
        }
        if (n >= 0) {
            return CalendarDays.onOrBefore(first + 6, dayOfWeek) + (n - 1) * 7L;
        }
        return CalendarDays.onOrBefore(nextMonthStart(year, month) - 1, dayOfWeek) + (n + 1) * 7L;
    }

    private long timeOfDayFromFields() {
        long hours;
        if (selectGroup(TIME_GROUPS) == 0) {
            hours = valueOr(HOUR_OF_DAY, 0);
        } else {
            hours = valueOr(AM_PM, AM) * 12L + valueOr(HOUR, 0);
        }
        return ((hours * 60 + valueOr(MINUTE, 0)) * 60 + valueOr(SECOND, 0)) * 1000 + valueOr(MILLISECOND, 0);
    }

    /**
     * The time from the fields. The date comes from the group of date fields set most
     * recently (day of month; week of month and day of week; day of week in month and day
     * of week; day of year; week of year and day of week), the time of day from the hour
     * of day or from AM/PM and the hour; what is not set takes the value of 1970-01-01
     * 00:00. Out-of-range values carry over into the larger fields unless the calendar is
     * not lenient: then every set field must be in range and keep its value.
     */
    protected void computeTime() {
        if (!isLenient()) {
            for (int f = 0; f < FIELD_COUNT; f++) {
                int v = internalGet(f);
                if (stampOf(f) >= MINIMUM_USER_STAMP && (v < getMinimum(f) || v > getMaximum(f))) {
                    throw new IllegalArgumentException(FIELD_NAMES[f]);
                }
            }
        }
        int era = valueOr(ERA, AD);
        long year = valueOr(YEAR, 1970);
        if (era == BC) {
            year = 1 - year;
        } else if (era != AD) {
            throw new IllegalArgumentException("Invalid era");
        }
        long local = dayFromFields(year) * DAY + timeOfDayFromFields();
        boolean zoneSet = stampOf(ZONE_OFFSET) >= MINIMUM_USER_STAMP;
        boolean dstSet = stampOf(DST_OFFSET) >= MINIMUM_USER_STAMP;
        int[] offsets = new int[2];
        long utc = getTimeZone().utcOfWall(local, offsets);
        if (zoneSet || dstSet) {
            // Offsets that were set hold for this time; the fields are worked out with them.
            offsets[0] = zoneSet ? internalGet(ZONE_OFFSET) : offsets[0];
            offsets[1] = dstSet ? internalGet(DST_OFFSET) : offsets[1];
            utc = local - offsets[0] - offsets[1];
        }
        int[] values = new int[FIELD_COUNT];
        fieldsAt(utc, offsets, values);
        if (!isLenient()) {
            // The offsets that were set are used as given; the other set fields must keep their values.
            for (int f = 0; f < ZONE_OFFSET; f++) {
                if (stampOf(f) >= MINIMUM_USER_STAMP && values[f] != internalGet(f)) {
                    throw new IllegalArgumentException(FIELD_NAMES[f] + ": " + internalGet(f) + " -> " + values[f]);
                }
            }
        }
        time = utc;
        normalizeSetFields(values);
    }

    // Arithmetic ---------------------------------------------------------------------------

    private long astronomicalYear() {
        int year = internalGet(YEAR);
        return internalGet(ERA) == BC ? 1 - year : year;
    }

    private void setYear(long year) {
        if (year > 0) {
            set(ERA, AD);
            set(YEAR, (int) year);
        } else {
            set(ERA, BC);
            set(YEAR, (int) (1 - year));
        }
    }

    /** Keeps the day of month within the month after the year or month changed. */
    private void pinDayOfMonth() {
        int length = monthLength(astronomicalYear(), internalGet(MONTH) + 1);
        if (internalGet(DAY_OF_MONTH) > length) {
            set(DAY_OF_MONTH, length);
        }
    }

    /** The highest day of month of the month (31 for the month of the cutover). */
    private int monthLength(long year, int month) {
        long[] ymd = new long[3];
        dateOf(nextMonthStart(year, month) - 1, ymd);
        return (int) ymd[2];
    }

    /**
     * Adds to a field. Years and months keep the day of month where the new month has it
     * (else its last day); days and weeks keep the local time of day across a change of
     * the zone's offset; hours and smaller units add elapsed time.
     */
    public void add(int field, int amount) {
        if (amount == 0) {
            return;
        }
        if (field < 0 || field >= ZONE_OFFSET) {
            throw new IllegalArgumentException();
        }
        complete();
        switch (field) {
        case ERA:
            set(ERA, Math.max(BC, Math.min(AD, internalGet(ERA) + amount)));
            return;
        case YEAR:
            setYear(astronomicalYear() + amount);
            pinDayOfMonth();
            return;
        case MONTH: {
            long month = internalGet(MONTH) + (long) amount;
            setYear(astronomicalYear() + CalendarDays.floorDiv(month, 12));
            set(MONTH, (int) CalendarDays.floorMod(month, 12));
            pinDayOfMonth();
            return;
        }
        case HOUR:
        case HOUR_OF_DAY:
            setTimeInMillis(time + amount * 3600000L);
            return;
        case MINUTE:
            setTimeInMillis(time + amount * 60000L);
            return;
        case SECOND:
            setTimeInMillis(time + amount * 1000L);
            return;
        case MILLISECOND:
            setTimeInMillis(time + amount);
            return;
        case AM_PM:
            addLocal(amount / 2, amount % 2 * 43200000L);
            return;
        case WEEK_OF_YEAR:
        case WEEK_OF_MONTH:
        case DAY_OF_WEEK_IN_MONTH:
            addLocal(amount * 7L, 0);
            return;
        default:
            addLocal(amount, 0);
        }
    }

    /**
     * Moves the local date by days and the local time by millis, keeping the local time
     * of day when the zone's offset differs at the result, unless the day would change.
     */
    private void addLocal(long days, long millis) {
        int offset = internalGet(ZONE_OFFSET) + internalGet(DST_OFFSET);
        long local = time + offset;
        long day = CalendarDays.floorDiv(local, DAY) + days;
        long timeOfDay = local - CalendarDays.floorDiv(local, DAY) * DAY + millis;
        day += CalendarDays.floorDiv(timeOfDay, DAY);
        timeOfDay = CalendarDays.floorMod(timeOfDay, DAY);
        setTimeInMillis(day * DAY + timeOfDay - offset);
        int change = offset - (internalGet(ZONE_OFFSET) + internalGet(DST_OFFSET));
        if (change != 0) {
            long moved = time + change;
            setTimeInMillis(moved);
            if (CalendarDays.floorDiv(moved + internalGet(ZONE_OFFSET) + internalGet(DST_OFFSET), DAY) != day) {
                setTimeInMillis(moved - change);
            }
        }
    }

    public void roll(int field, boolean up) {
        roll(field, up ? 1 : -1);
    }

    /** Adds to a field within its range, leaving the larger fields as they are. */
    public void roll(int field, int amount) {
        if (field < 0 || field >= ZONE_OFFSET) {
            throw new IllegalArgumentException();
        }
        if (amount == 0) {
            return;
        }
        complete();
        long[] ymd = new long[3];
        long year = astronomicalYear();
        int month = internalGet(MONTH) + 1;
        long day = dayOfMonth(year, month, internalGet(DAY_OF_MONTH));
        switch (field) {
        case ERA:
        case MONTH:
        case AM_PM:
        case YEAR: {
            int min = getMinimum(field);
            int range = getActualMaximum(field) - min + 1;
            set(field, (int) CalendarDays.floorMod(internalGet(field) - min + (long) amount, range) + min);
            // A rolled month keeps the day within the month; a rolled year carries over
            // (February 29 in a common year gives March 1), as the platform's does.
            if (field == MONTH) {
                pinDayOfMonth();
            }
            return;
        }
        case HOUR:
        case HOUR_OF_DAY:
        case MINUTE:
        case SECOND:
        case MILLISECOND: {
            // The rolled value is set on the wall clock, as set() would; a time that a
            // change of offset skips or repeats is read as set() reads it. A whole number
            // of turns leaves the field as it is.
            int unit = field == HOUR ? 12 : field == HOUR_OF_DAY ? 24 : field == MILLISECOND ? 1000 : 60;
            set(field, (int) CalendarDays.floorMod(internalGet(field) + (long) amount, unit));
            return;
        }
        case DAY_OF_MONTH: {
            long first = monthStart(year, month);
            long length = nextMonthStart(year, month) - first;
            setDay(first + CalendarDays.floorMod(day - first + amount, length), ymd);
            return;
        }
        case DAY_OF_YEAR: {
            long first = monthStart(year, 1);
            long length = monthStart(year + 1, 1) - first;
            setDay(first + CalendarDays.floorMod(day - first + amount, length), ymd);
            return;
        }
        case DAY_OF_WEEK: {
            long weekStart = CalendarDays.onOrBefore(day, getFirstDayOfWeek());
            setDay(weekStart + CalendarDays.floorMod(day - weekStart + amount, 7), ymd);
            return;
        }
        case DAY_OF_WEEK_IN_MONTH: {
            long first = monthStart(year, month);
            long end = nextMonthStart(year, month);
            long firstSame = first + CalendarDays.floorMod(day - first, 7);
            long count = (end - 1 - firstSame) / 7 + 1;
            long index = (day - firstSame) / 7;
            setDay(firstSame + CalendarDays.floorMod(index + amount, count) * 7, ymd);
            return;
        }
        case WEEK_OF_MONTH: {
            // Weeks 1 to the last roll round; a day in week 0 starts from week 1. A day of
            // the week outside the month gives the month's first or last day.
            long first = monthStart(year, month);
            long end = nextMonthStart(year, month);
            int max = getActualMaximum(WEEK_OF_MONTH);
            long week = CalendarDays.floorMod(internalGet(WEEK_OF_MONTH) - 1 + (long) amount % max, max);
            long rolled = weekOneStart(first) + week * 7 + daysIntoWeek(internalGet(DAY_OF_WEEK));
            setDay(Math.max(first, Math.min(end - 1, rolled)), ymd);
            return;
        }
        default:
            rollWeekOfYear(year, month, day, amount);
        }
    }

    /**
     * Rolls the week of the year within the weeks of the calendar year that have the
     * calendar's day of the week in that year. A day at the end of December in week 1 of
     * the next year counts from the year's last week, one at the start of January in the
     * last week of the year before from its first week.
     */
    private void rollWeekOfYear(long year, int month, long day, int amount) {
        int min = 1;
        int max = getActualMaximum(WEEK_OF_YEAR);
        int week = internalGet(WEEK_OF_YEAR);
        if (week == 1 && month == 12) {
            if (amount < 0) {
                amount++;
            }
            week = max;
        } else if (week > 50 && month == 1) {
            if (amount > 0) {
                amount -= week - max;
            }
            week = min;
        } else {
            int value = week + amount;
            if (value > min && value < max) {
                set(WEEK_OF_YEAR, value);
                return;
            }
            if (day - 7L * (week - min) < monthStart(year, 1)) {
                min++;
            }
            if (day + 7L * (max - week) >= monthStart(year + 1, 1)) {
                max--;
            }
        }
        int range = max - min + 1;
        set(WEEK_OF_YEAR, (int) CalendarDays.floorMod(week - min + (long) amount, range) + min);
    }

    /** Sets the date fields to the day, keeping the time of day. */
    private void setDay(long day, long[] ymd) {
        dateOf(day, ymd);
        setYear(ymd[0]);
        set(MONTH, (int) ymd[1] - 1);
        set(DAY_OF_MONTH, (int) ymd[2]);
    }

    // Limits ---------------------------------------------------------------------------------

    public int getMinimum(int field) {
        return MINIMUM[field];
    }

    public int getMaximum(int field) {
        return MAXIMUM[field];
    }

    public int getGreatestMinimum(int field) {
        return MINIMUM[field];
    }

    public int getLeastMaximum(int field) {
        return LEAST_MAXIMUM[field];
    }

    public int getActualMinimum(int field) {
        return getMinimum(field);
    }

    public int getActualMaximum(int field) {
        complete();
        long year = astronomicalYear();
        int month = internalGet(MONTH) + 1;
        switch (field) {
        case DAY_OF_MONTH:
            return monthLength(year, month);
        case DAY_OF_YEAR:
            return (int) (monthStart(year + 1, 1) - monthStart(year, 1));
        case WEEK_OF_MONTH: {
            long first = monthStart(year, month);
            return (int) weekNumber(first, nextMonthStart(year, month) - 1);
        }
        case DAY_OF_WEEK_IN_MONTH: {
            // How often the month has the calendar's day of the week.
            long first = monthStart(year, month);
            long firstSame = first + CalendarDays.floorMod(internalGet(DAY_OF_WEEK) - CalendarDays.dayOfWeek(first), 7);
            return (int) ((nextMonthStart(year, month) - 1 - firstSame) / 7 + 1);
        }
        case WEEK_OF_YEAR: {
            long last = monthStart(year + 1, 1) - 1;
            int week = weekOfYear(year, last);
            return week == 1 ? weekOfYear(year, last - 7) : week;
        }
        case YEAR:
            return maximumYear();
        default:
            return getMaximum(field);
        }
    }

    /** The last year of the era in which the calendar's date and time can still be given. */
    private int maximumYear() {
        GregorianCalendar work = (GregorianCalendar) clone();
        work.setLenient(true);
        boolean bc = internalGet(ERA) == BC;
        int year = bc ? 292269055 : 292278994;
        work.set(YEAR, year);
        long t = work.getTimeInMillis();
        boolean fits = bc ? t <= time && work.get(ERA) == BC : t >= time && work.get(ERA) == AD;
        return fits && work.get(YEAR) == year ? year : year - 1;
    }

    public TimeZone getTimeZone() {
        return super.getTimeZone();
    }

    public void setTimeZone(TimeZone zone) {
        super.setTimeZone(zone);
    }

    // Object -----------------------------------------------------------------------------------

    public boolean equals(Object obj) {
        return obj instanceof GregorianCalendar && super.equals(obj)
            && gregorianCutover == ((GregorianCalendar) obj).gregorianCutover;
    }

    public int hashCode() {
        return super.hashCode() ^ (int) cutoverDay;
    }

    public Object clone() {
        return super.clone();
    }
}
