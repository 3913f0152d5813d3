package java.text;

import java.util.Arrays;
import java.util.Locale;
import java.util.TimeZone;

/**
 * The names a date format writes and reads: eras, months, days of the week, AM/PM and
 * time zones. The root and English locales have the English names, which every locale
 * gets here.
 */
public class DateFormatSymbols implements java.io.Serializable, Cloneable {
    private static final long serialVersionUID = -5987973545549424702L;

    /** The pattern letters in the order of the DateFormat field numbers. */
    static final String PATTERN_CHARS = "GyMdkHmsSEDFwWahKzZ";

    String[] eras = { "BC", "AD" };
    String[] months = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December", "" };
    String[] shortMonths = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "" };
    String[] weekdays = { "", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    String[] shortWeekdays = { "", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    String[] ampms = { "AM", "PM" };
    private String[][] zoneStrings;
    private transient String[][] systemZones;
    String localPatternChars = PATTERN_CHARS;

    public DateFormatSymbols() {
        this(Locale.getDefault());
    }

    public DateFormatSymbols(Locale locale) {
        if (locale == null) {
            throw new NullPointerException();
        }
    }

    public static Locale[] getAvailableLocales() {
        return Locale.getAvailableLocales();
    }

    public static final DateFormatSymbols getInstance() {
        return new DateFormatSymbols();
    }

    public static final DateFormatSymbols getInstance(Locale locale) {
        return new DateFormatSymbols(locale);
    }

    public String[] getEras() {
        return eras.clone();
    }

    public void setEras(String[] newEras) {
        eras = newEras.clone();
    }

    public String[] getMonths() {
        return months.clone();
    }

    public void setMonths(String[] newMonths) {
        months = newMonths.clone();
    }

    public String[] getShortMonths() {
        return shortMonths.clone();
    }

    public void setShortMonths(String[] newShortMonths) {
        shortMonths = newShortMonths.clone();
    }

    public String[] getWeekdays() {
        return weekdays.clone();
    }

    public void setWeekdays(String[] newWeekdays) {
        weekdays = newWeekdays.clone();
    }

    public String[] getShortWeekdays() {
        return shortWeekdays.clone();
    }

    public void setShortWeekdays(String[] newShortWeekdays) {
        shortWeekdays = newShortWeekdays.clone();
    }

    public String[] getAmPmStrings() {
        return ampms.clone();
    }

    public void setAmPmStrings(String[] newAmpms) {
        ampms = newAmpms.clone();
    }

    /**
     * The rows set by setZoneStrings, or else a row per zone that getAvailableIDs lists:
     * id, long and short standard name, long and short daylight name.
     */
    public String[][] getZoneStrings() {
        String[][] rows = zoneStrings != null ? zoneStrings : systemZones();
        String[][] copy = new String[rows.length][];
        for (int i = 0; i < rows.length; i++) {
            copy[i] = rows[i].clone();
        }
        return copy;
    }

    private synchronized String[][] systemZones() {
        if (systemZones == null) {
            String[] ids = TimeZone.getAvailableIDs();
            String[][] rows = new String[ids.length][];
            for (int i = 0; i < ids.length; i++) {
                TimeZone zone = TimeZone.getTimeZone(ids[i]);
                rows[i] = new String[] { ids[i], zone.getDisplayName(false, TimeZone.LONG, Locale.US),
                    zone.getDisplayName(false, TimeZone.SHORT, Locale.US), zone.getDisplayName(true, TimeZone.LONG,
                        Locale.US), zone.getDisplayName(true, TimeZone.SHORT, Locale.US) };
            }
            systemZones = rows;
        }
        return systemZones;
    }

    /** The rows set by setZoneStrings, or null when the zones name themselves. */
    String[][] customZoneStrings() {
        return zoneStrings;
    }

    public void setZoneStrings(String[][] newZoneStrings) {
        String[][] rows = new String[newZoneStrings.length][];
        for (int i = 0; i < rows.length; i++) {
            if (newZoneStrings[i].length < 5) {
                throw new IllegalArgumentException();
            }
            rows[i] = newZoneStrings[i].clone();
        }
        zoneStrings = rows;
    }

    public String getLocalPatternChars() {
        return localPatternChars;
    }

    public void setLocalPatternChars(String newLocalPatternChars) {
        if (newLocalPatternChars == null) {
            throw new NullPointerException();
        }
        localPatternChars = newLocalPatternChars;
    }

    public Object clone() {
        try {
            DateFormatSymbols other = (DateFormatSymbols) super.clone();
            if (zoneStrings != null) {
                other.zoneStrings = getZoneStrings();
            }
            other.systemZones = null;
            return other;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public int hashCode() {
        int h = localPatternChars.hashCode();
        for (String[] names : new String[][] { eras, months, shortMonths, weekdays, shortWeekdays, ampms }) {
            h = h * 31 + Arrays.hashCode(names);
        }
        return h;
    }

    public boolean equals(Object obj) {
        if (this == obj) {
            return true;
        }
        if (obj == null || getClass() != obj.getClass()) {
            return false;
        }
        DateFormatSymbols that = (DateFormatSymbols) obj;
        return Arrays.equals(eras, that.eras) && Arrays.equals(months, that.months)
            && Arrays.equals(shortMonths, that.shortMonths) && Arrays.equals(weekdays, that.weekdays)
            && Arrays.equals(shortWeekdays, that.shortWeekdays) && Arrays.equals(ampms, that.ampms)
            && localPatternChars.equals(that.localPatternChars) && Arrays.deepEquals(zoneStrings, that.zoneStrings);
    }
}
