package java.util;

import java.io.Serializable;

/**
 * A moment in time and its calendar fields (year, month, day, hour...) in a time zone.
 *
 * Each field remembers when it was set: a counter stamps every set(), fields worked out
 * from the time are stamped "computed", and cleared ones "unset". When the time is
 * worked out from the fields, the most recently set fields decide which of the
 * combinations the API lists is used (see GregorianCalendar.computeTime). After that,
 * the fields that were set hold their normalised values, stamped "computed".
 */
public abstract class Calendar implements Serializable, Cloneable, Comparable<Calendar> {
    private static final long serialVersionUID = -1807547505821590642L;

    public static final int ERA = 0;
    public static final int YEAR = 1;
    public static final int MONTH = 2;
    public static final int WEEK_OF_YEAR = 3;
    public static final int WEEK_OF_MONTH = 4;
    public static final int DATE = 5;
    public static final int DAY_OF_MONTH = 5;
    public static final int DAY_OF_YEAR = 6;
    public static final int DAY_OF_WEEK = 7;
    public static final int DAY_OF_WEEK_IN_MONTH = 8;
    public static final int AM_PM = 9;
    public static final int HOUR = 10;
    public static final int HOUR_OF_DAY = 11;
    public static final int MINUTE = 12;
    public static final int SECOND = 13;
    public static final int MILLISECOND = 14;
    public static final int ZONE_OFFSET = 15;
    public static final int DST_OFFSET = 16;
    public static final int FIELD_COUNT = 17;

    public static final int SUNDAY = 1;
    public static final int MONDAY = 2;
    public static final int TUESDAY = 3;
    public static final int WEDNESDAY = 4;
    public static final int THURSDAY = 5;
    public static final int FRIDAY = 6;
    public static final int SATURDAY = 7;

    public static final int JANUARY = 0;
    public static final int FEBRUARY = 1;
    public static final int MARCH = 2;
    public static final int APRIL = 3;
    public static final int MAY = 4;
    public static final int JUNE = 5;
    public static final int JULY = 6;
    public static final int AUGUST = 7;
    public static final int SEPTEMBER = 8;
    public static final int OCTOBER = 9;
    public static final int NOVEMBER = 10;
    public static final int DECEMBER = 11;
    public static final int UNDECIMBER = 12;

    public static final int AM = 0;
    public static final int PM = 1;

    public static final int ALL_STYLES = 0;
    public static final int SHORT = 1;
    public static final int LONG = 2;

    static final int UNSET = 0;
    static final int COMPUTED = 1;
    static final int MINIMUM_USER_STAMP = 2;

    static final String[] FIELD_NAMES = { "ERA", "YEAR", "MONTH", "WEEK_OF_YEAR", "WEEK_OF_MONTH", "DAY_OF_MONTH",
        "DAY_OF_YEAR", "DAY_OF_WEEK", "DAY_OF_WEEK_IN_MONTH", "AM_PM", "HOUR", "HOUR_OF_DAY", "MINUTE", "SECOND",
        "MILLISECOND", "ZONE_OFFSET", "DST_OFFSET" };

    /** Countries whose weeks start on Monday with at least four days in the first week. */
    private static final String ISO_WEEK_COUNTRIES = " AD AT BE BG CH CZ DE DK EE ES FI FO FR GB GG GI HU IE IM IS IT JE LI "
        + "LT LU MC NL NO PL PT SE SJ SK SM VA ";

    protected int[] fields;
    protected boolean[] isSet;
    protected long time;
    protected boolean isTimeSet;
    protected boolean areFieldsSet;
    transient boolean areAllFieldsSet;
    private transient int[] stamp;
    private transient int nextStamp = MINIMUM_USER_STAMP;
    private boolean lenient = true;
    private TimeZone zone;
    private int firstDayOfWeek;
    private int minimalDaysInFirstWeek;

    protected Calendar() {
        this(TimeZone.getDefault(), Locale.getDefault());
    }

    protected Calendar(TimeZone zone, Locale aLocale) {
        fields = new int[FIELD_COUNT];
        isSet = new boolean[FIELD_COUNT];
        stamp = new int[FIELD_COUNT];
        this.zone = zone;
        boolean iso = aLocale.getCountry().length() == 2 && ISO_WEEK_COUNTRIES.indexOf(" " + aLocale.getCountry()
            + " ") >= 0;
        firstDayOfWeek = iso ? MONDAY : SUNDAY;
        minimalDaysInFirstWeek = iso ? 4 : 1;
    }

    public static Calendar getInstance() {
        return new GregorianCalendar();
    }

    public static Calendar getInstance(TimeZone zone) {
        return new GregorianCalendar(zone);
    }

    public static Calendar getInstance(Locale aLocale) {
        return new GregorianCalendar(aLocale);
    }

    public static Calendar getInstance(TimeZone zone, Locale aLocale) {
        return new GregorianCalendar(zone, aLocale);
    }

    public static synchronized Locale[] getAvailableLocales() {
        return Locale.getAvailableLocales();
    }

    protected abstract void computeTime();

    protected abstract void computeFields();

    public final Date getTime() {
        return new Date(getTimeInMillis());
    }

    public final void setTime(Date date) {
        setTimeInMillis(date.getTime());
    }

    public long getTimeInMillis() {
        if (!isTimeSet) {
            updateTime();
        }
        return time;
    }

    public void setTimeInMillis(long millis) {
        time = millis;
        isTimeSet = true;
        computeFields();
        areFieldsSet = true;
        areAllFieldsSet = true;
    }

    public int get(int field) {
        complete();
        return internalGet(field);
    }

    protected final int internalGet(int field) {
        return fields[field];
    }

    /** Sets a field as computed from the time, without a user stamp. */
    final void setComputed(int field, int value) {
        fields[field] = value;
        stamp[field] = COMPUTED;
        isSet[field] = true;
    }

    public void set(int field, int value) {
        if (areFieldsSet && !areAllFieldsSet) {
            // Only the set fields hold values: the others are worked out from the time first.
            computeFields();
            areAllFieldsSet = true;
        }
        fields[field] = value;
        stamp[field] = nextStamp++;
        isSet[field] = true;
        isTimeSet = false;
        areFieldsSet = false;
        if (nextStamp == Integer.MAX_VALUE) {
            renumberStamps();
        }
    }

    /** Keeps the order of the user stamps while making them small again. */
    private void renumberStamps() {
        int next = MINIMUM_USER_STAMP;
        for (;;) {
            int min = Integer.MAX_VALUE;
            for (int s : stamp) {
                if (s >= next && s < min) {
                    min = s;
                }
            }
            if (min == Integer.MAX_VALUE) {
                break;
            }
            for (int i = 0; i < FIELD_COUNT; i++) {
                if (stamp[i] == min) {
                    stamp[i] = next;
                }
            }
            next++;
        }
        nextStamp = next;
    }

    public final void set(int year, int month, int date) {
        set(YEAR, year);
        set(MONTH, month);
        set(DATE, date);
    }

    public final void set(int year, int month, int date, int hourOfDay, int minute) {
        set(year, month, date);
        set(HOUR_OF_DAY, hourOfDay);
        set(MINUTE, minute);
    }

    public final void set(int year, int month, int date, int hourOfDay, int minute, int second) {
        set(year, month, date, hourOfDay, minute);
        set(SECOND, second);
    }

    public final void clear() {
        for (int i = 0; i < FIELD_COUNT; i++) {
            fields[i] = 0;
            stamp[i] = UNSET;
            isSet[i] = false;
        }
        areFieldsSet = false;
        areAllFieldsSet = false;
        isTimeSet = false;
    }

    public final void clear(int field) {
        fields[field] = 0;
        stamp[field] = UNSET;
        isSet[field] = false;
        areFieldsSet = false;
        areAllFieldsSet = false;
        isTimeSet = false;
    }

    public final boolean isSet(int field) {
        return stamp[field] != UNSET;
    }

    /** The field's stamp: UNSET, COMPUTED or a user stamp (larger for later sets). */
    final int stampOf(int field) {
        return stamp[field];
    }

    /** After the time was worked out: the set fields hold the given values, stamped computed. */
    final void normalizeSetFields(int[] values) {
        boolean all = true;
        for (int i = 0; i < FIELD_COUNT; i++) {
            if (stamp[i] != UNSET) {
                fields[i] = values[i];
                stamp[i] = COMPUTED;
                isSet[i] = true;
            } else {
                all = false;
            }
        }
        areFieldsSet = true;
        areAllFieldsSet = all;
    }

    public String getDisplayName(int field, int style, Locale locale) {
        if (field < 0 || field >= FIELD_COUNT || style != SHORT && style != LONG) {
            throw new IllegalArgumentException();
        }
        if (locale == null) {
            throw new NullPointerException();
        }
        int value = get(field);
        String[] names = CalendarNames.names(field, style);
        return names != null && value >= 0 && value < names.length ? names[value] : null;
    }

    public Map<String, Integer> getDisplayNames(int field, int style, Locale locale) {
        if (field < 0 || field >= FIELD_COUNT || style != ALL_STYLES && style != SHORT && style != LONG) {
            throw new IllegalArgumentException();
        }
        if (locale == null) {
            throw new NullPointerException();
        }
        complete();
        String[] names = CalendarNames.names(field, style == ALL_STYLES ? SHORT : style);
        if (names == null) {
            return null;
        }
        Map<String, Integer> map = new HashMap<String, Integer>();
        putNames(map, names);
        if (style == ALL_STYLES) {
            putNames(map, CalendarNames.names(field, LONG));
        }
        return map;
    }

    private static void putNames(Map<String, Integer> map, String[] names) {
        for (int i = 0; i < names.length; i++) {
            if (names[i] != null) {
                map.put(names[i], Integer.valueOf(i));
            }
        }
    }

    /** Works out whatever is missing: the time from the fields, then all fields from the time. */
    protected void complete() {
        if (!isTimeSet) {
            updateTime();
        }
        if (!areFieldsSet || !areAllFieldsSet) {
            computeFields();
            areFieldsSet = true;
            areAllFieldsSet = true;
        }
    }

    private void updateTime() {
        computeTime();
        isTimeSet = true;
    }

    public boolean equals(Object obj) {
        if (this == obj) {
            return true;
        }
        if (!(obj instanceof Calendar)) {
            return false;
        }
        Calendar that = (Calendar) obj;
        return getTimeInMillis() == that.getTimeInMillis() && lenient == that.lenient
            && firstDayOfWeek == that.firstDayOfWeek && minimalDaysInFirstWeek == that.minimalDaysInFirstWeek
            && zone.equals(that.zone);
    }

    public int hashCode() {
        int settings = (lenient ? 1 : 0) | firstDayOfWeek << 1 | minimalDaysInFirstWeek << 4 | zone.hashCode() << 7;
        long t = getTimeInMillis();
        return (int) t ^ (int) (t >> 32) ^ settings;
    }

    public boolean before(Object when) {
        return when instanceof Calendar && compareTo((Calendar) when) < 0;
    }

    public boolean after(Object when) {
        return when instanceof Calendar && compareTo((Calendar) when) > 0;
    }

    public int compareTo(Calendar anotherCalendar) {
        long a = getTimeInMillis();
        long b = anotherCalendar.getTimeInMillis();
        return a > b ? 1 : a == b ? 0 : -1;
    }

    public abstract void add(int field, int amount);

    public abstract void roll(int field, boolean up);

    public void roll(int field, int amount) {
        while (amount > 0) {
            roll(field, true);
            amount--;
        }
        while (amount < 0) {
            roll(field, false);
            amount++;
        }
    }

    /**
     * Sets the zone. The fields are worked out again from the time at the next get; fields
     * set since the time was last worked out keep their values and are read in the new zone.
     */
    public void setTimeZone(TimeZone value) {
        zone = value;
        areFieldsSet = false;
        areAllFieldsSet = false;
    }

    public TimeZone getTimeZone() {
        return zone;
    }

    public void setLenient(boolean lenient) {
        this.lenient = lenient;
    }

    public boolean isLenient() {
        return lenient;
    }

    public void setFirstDayOfWeek(int value) {
        if (firstDayOfWeek != value) {
            firstDayOfWeek = value;
            weekSettingsChanged();
        }
    }

    public int getFirstDayOfWeek() {
        return firstDayOfWeek;
    }

    public void setMinimalDaysInFirstWeek(int value) {
        if (minimalDaysInFirstWeek != value) {
            minimalDaysInFirstWeek = value;
            weekSettingsChanged();
        }
    }

    public int getMinimalDaysInFirstWeek() {
        return minimalDaysInFirstWeek;
    }

    /**
     * Week numbers worked out under the old settings are worked out again for the same
     * day; week numbers that were set stay as they were.
     */
    private void weekSettingsChanged() {
        boolean month = stamp[WEEK_OF_MONTH] == COMPUTED;
        boolean year = stamp[WEEK_OF_YEAR] == COMPUTED;
        if (!month && !year) {
            return;
        }
        Calendar copy = (Calendar) clone();
        copy.setLenient(true);
        copy.clear(WEEK_OF_MONTH);
        copy.clear(WEEK_OF_YEAR);
        if (month) {
            fields[WEEK_OF_MONTH] = copy.get(WEEK_OF_MONTH);
        }
        if (year) {
            fields[WEEK_OF_YEAR] = copy.get(WEEK_OF_YEAR);
        }
    }

    public abstract int getMinimum(int field);

    public abstract int getMaximum(int field);

    public abstract int getGreatestMinimum(int field);

    public abstract int getLeastMaximum(int field);

    /** The smallest value the field takes around the current date: found by trying each value. */
    public int getActualMinimum(int field) {
        int min = getMinimum(field);
        int greatest = getGreatestMinimum(field);
        if (min == greatest) {
            return min;
        }
        Calendar work = (Calendar) clone();
        work.setLenient(true);
        int result = greatest;
        for (int value = greatest; value >= min; value--) {
            work.set(field, value);
            if (work.get(field) != value) {
                break;
            }
            result = value;
        }
        return result;
    }

    /** The largest value the field takes around the current date: found by trying each value. */
    public int getActualMaximum(int field) {
        int max = getMaximum(field);
        int least = getLeastMaximum(field);
        if (max == least) {
            return max;
        }
        Calendar work = (Calendar) clone();
        work.setLenient(true);
        if (field == WEEK_OF_YEAR || field == WEEK_OF_MONTH) {
            work.set(DAY_OF_WEEK, firstDayOfWeek);
        }
        int result = least;
        for (int value = least; value <= max; value++) {
            work.set(field, value);
            if (work.get(field) != value) {
                break;
            }
            result = value;
        }
        return result;
    }

    public Object clone() {
        try {
            Calendar other = (Calendar) super.clone();
            other.fields = fields.clone();
            other.isSet = isSet.clone();
            other.stamp = stamp.clone();
            other.zone = (TimeZone) zone.clone();
            return other;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public String toString() {
        StringBuilder b = new StringBuilder(getClass().getName());
        b.append("[time=");
        if (isTimeSet) {
            b.append(time);
        } else {
            b.append('?');
        }
        b.append(",areFieldsSet=").append(areFieldsSet).append(",areAllFieldsSet=").append(areAllFieldsSet);
        b.append(",lenient=").append(lenient).append(",zone=").append(zone);
        b.append(",firstDayOfWeek=").append(firstDayOfWeek);
        b.append(",minimalDaysInFirstWeek=").append(minimalDaysInFirstWeek);
        for (int i = 0; i < FIELD_COUNT; i++) {
            b.append(',').append(FIELD_NAMES[i]).append('=');
            if (isSet(i)) {
                b.append(fields[i]);
            } else {
                b.append('?');
            }
        }
        return b.append(']').toString();
    }
}
