package java.util;

import java.io.File;
import java.io.IOException;

/**
 * An offset from UTC and the rules by which it changes. getTimeZone knows "UTC", "GMT",
 * the custom ids "GMT+hh:mm", "GMT-hhmm" and "GMT+h", the zones of the system's zoneinfo
 * files ("Europe/Berlin") and the three-letter ids of older releases ("PST"); any other
 * id gives GMT.
 *
 * The default zone is named by the system property user.timezone (which may also hold a
 * zone file's path or, after a colon, a TZ value). Where that names no zone, or is an
 * abbreviation that /etc/localtime's zone uses for other rules, the zone /etc/localtime
 * links to is taken; without that, GMT.
 */
public abstract class TimeZone implements java.io.Serializable, Cloneable {
    private static final long serialVersionUID = 3581463369166924961L;

    public static final int SHORT = 0;
    public static final int LONG = 1;

    private static TimeZone defaultZone;
    private static Map<String, ZoneInfo> zones;

    private String ID;

    public TimeZone() {
    }

    public abstract int getOffset(int era, int year, int month, int day, int dayOfWeek, int milliseconds);

    /** The offset at the instant: the raw offset, plus the daylight saving if it is in effect then. */
    public int getOffset(long date) {
        if (inDaylightTime(new Date(date))) {
            return getRawOffset() + getDSTSavings();
        }
        return getRawOffset();
    }

    /**
     * The standard offset (out[0]) and daylight saving (out[1]) in effect at the instant;
     * returns their sum. Zones with a history give the standard offset of the time.
     */
    int offsetsAt(long utc, int[] out) {
        int raw = getRawOffset();
        int total = getOffset(utc);
        out[0] = raw;
        out[1] = total - raw;
        return total;
    }

    /**
     * The instant of a local wall time, with its offsets in out as offsetsAt gives them.
     * The wall time is first read as standard time; the daylight saving in effect at that
     * instant is then taken off.
     */
    long utcOfWall(long wall, int[] out) {
        int raw = getRawOffset();
        int daylight = getOffset(wall - raw) - raw;
        long utc = wall - raw - daylight;
        offsetsAt(utc, out);
        return utc;
    }

    public abstract void setRawOffset(int offsetMillis);

    public abstract int getRawOffset();

    public String getID() {
        return ID;
    }

    public void setID(String ID) {
        if (ID == null) {
            throw new NullPointerException();
        }
        this.ID = ID;
    }

    public final String getDisplayName() {
        return getDisplayName(false, LONG, Locale.getDefault());
    }

    public final String getDisplayName(Locale locale) {
        return getDisplayName(false, LONG, locale);
    }

    public final String getDisplayName(boolean daylight, int style) {
        return getDisplayName(daylight, style, Locale.getDefault());
    }

    /**
     * The zone's English name: the abbreviation the zoneinfo data gives for SHORT, the
     * name of the common zones for LONG, and otherwise the offset as "GMT+hh:mm".
     */
    public String getDisplayName(boolean daylight, int style, Locale locale) {
        if (style != SHORT && style != LONG) {
            throw new IllegalArgumentException("Illegal style: " + style);
        }
        if (locale == null) {
            throw new NullPointerException();
        }
        ZoneInfo named = this instanceof ZoneInfo ? (ZoneInfo) this : ID != null ? cachedZone(ID) : null;
        if (named != null) {
            String abbreviation = named.abbreviation(daylight);
            int offset = named.getRawOffset();
            if (daylight && abbreviation != null) {
                offset += named.useDaylightTime() ? named.getDSTSavings() : 3600000;
            } else if (daylight && !named.useDaylightTime()) {
                // No daylight name, and no daylight saving: the standard name.
                abbreviation = named.abbreviation(false);
            }
            String name = style == SHORT ? abbreviation : ZoneNames.longName(abbreviation, offset);
            if (name == null && abbreviation != null && abbreviation.startsWith("GMT") && abbreviation.length() > 3) {
                // A custom zone is named by its id.
                name = abbreviation;
            }
            if (name != null) {
                return name;
            }
        }
        return ZoneNames.customId(getRawOffset() + (daylight ? getDSTSavings() : 0));
    }

    public int getDSTSavings() {
        return useDaylightTime() ? 3600000 : 0;
    }

    public abstract boolean useDaylightTime();

    public abstract boolean inDaylightTime(Date date);

    /** The zone of the id, or GMT when the id names none. */
    public static synchronized TimeZone getTimeZone(String ID) {
        TimeZone zone = find(ID);
        return zone != null ? zone : ZoneInfo.fixed("GMT", 0, "GMT");
    }

    /** The zone of the id, or null when the id names none. */
    private static TimeZone find(String id) {
        if (id.length() == 0) {
            return null;
        }
        if (id.startsWith("GMT") && id.length() > 3 && (id.charAt(3) == '+' || id.charAt(3) == '-')) {
            return customZone(id);
        }
        ZoneInfo zone = cachedZone(id);
        if (zone != null) {
            return (TimeZone) zone.clone();
        }
        if (id.equals("UTC") || id.equals("GMT")) {
            return ZoneInfo.fixed(id, 0, id);
        }
        return null;
    }

    /** The zone a zoneinfo file gives the id, read once; null when there is none. */
    private static synchronized ZoneInfo cachedZone(String id) {
        if (zones == null) {
            zones = new HashMap<String, ZoneInfo>();
        }
        if (zones.containsKey(id)) {
            return zones.get(id);
        }
        ZoneInfo zone = ZoneInfoFile.load(id);
        zones.put(id, zone);
        return zone;
    }

    /**
     * "GMT" Sign Hours [[":"] Minutes], with hours of one or two digits up to 23 and
     * minutes of two digits up to 59, as a zone whose id is "GMT" Sign hh ":" mm.
     */
    private static TimeZone customZone(String id) {
        int length = id.length();
        int pos = 4;
        int hours = 0;
        int digits = 0;
        while (pos < length && digits < 4 && Character.isDigit(id.charAt(pos)) && id.charAt(pos) < 128) {
            hours = hours * 10 + id.charAt(pos++) - '0';
            digits++;
        }
        int minutes = 0;
        if (pos < length) {
            if (id.charAt(pos) != ':' || digits > 2 || length - pos != 3) {
                return null;
            }
            minutes = twoDigits(id, pos + 1);
        } else if (digits > 2) {
            // Hours and minutes run together: the last two digits are the minutes.
            if (digits > 4) {
                return null;
            }
            minutes = hours % 100;
            hours /= 100;
        } else if (digits == 0) {
            return null;
        }
        if (hours > 23 || minutes < 0 || minutes > 59) {
            return null;
        }
        int offset = (hours * 60 + minutes) * 60000;
        if (id.charAt(3) == '-') {
            offset = -offset;
        }
        String normal = ZoneNames.customId(offset);
        if (offset == 0 && id.charAt(3) == '-') {
            normal = "GMT-00:00";
        }
        return ZoneInfo.fixed(normal, offset, normal);
    }

    private static int twoDigits(String s, int pos) {
        char a = s.charAt(pos);
        char b = s.charAt(pos + 1);
        if (a < '0' || a > '9' || b < '0' || b > '9') {
            return -1;
        }
        return (a - '0') * 10 + b - '0';
    }

    /** The ids whose zones have the raw offset now, sorted. */
    public static synchronized String[] getAvailableIDs(int rawOffset) {
        String[] all = ZoneInfoFile.ids();
        ArrayList<String> matching = new ArrayList<String>();
        for (String id : all) {
            if (ZoneInfoFile.rawOffsetOf(id) == rawOffset) {
                matching.add(id);
            }
        }
        return matching.toArray(new String[matching.size()]);
    }

    /** Every id getTimeZone knows by name, sorted; the custom "GMT+hh:mm" ids are not listed. */
    public static synchronized String[] getAvailableIDs() {
        return ZoneInfoFile.ids();
    }

    /** A copy of the default zone. */
    public static TimeZone getDefault() {
        return (TimeZone) defaultZone().clone();
    }

    /** The default zone itself, for the classes of this package that only read it. */
    static synchronized TimeZone defaultZone() {
        if (defaultZone == null) {
            defaultZone = systemZone();
            String property = System.getProperty("user.timezone");
            if (property == null || property.length() == 0) {
                System.setProperty("user.timezone", defaultZone.getID());
            }
        }
        return defaultZone;
    }

    /** Sets the default zone; null makes the next getDefault find the system's zone again. */
    public static synchronized void setDefault(TimeZone zone) {
        defaultZone = zone == null ? null : (TimeZone) zone.clone();
    }

    private static TimeZone systemZone() {
        String name = System.getProperty("user.timezone");
        if (name != null && name.startsWith(":")) {
            name = name.substring(1);
        }
        String dir = ZoneInfoFile.directory() + "/";
        if (name != null && name.startsWith(dir)) {
            name = name.substring(dir.length());
        }
        ZoneInfo local = localtimeZone(dir);
        TimeZone named = name != null ? find(name) : null;
        if (local != null && named != null && !named.hasSameRules(local) && name.indexOf('/') < 0
            && (name.equals(local.abbreviation(false)) || name.equals(local.abbreviation(true)))) {
            // The C library's abbreviation of the local zone ("EST" in New York) names
            // that zone rather than the zone file of the same name.
            return local;
        }
        if (named != null) {
            return named;
        }
        return local != null ? local : ZoneInfo.fixed("GMT", 0, "GMT");
    }

    /** The zone of /etc/localtime, named by the zone file it links to; null when there is none. */
    private static ZoneInfo localtimeZone(String dir) {
        File file = new File("/etc/localtime");
        if (!file.isFile()) {
            return null;
        }
        String target;
        try {
            target = file.getCanonicalPath();
        } catch (IOException e) {
            return null;
        }
        String canonicalDir;
        try {
            canonicalDir = new File(dir).getCanonicalPath() + "/";
        } catch (IOException e) {
            canonicalDir = dir;
        }
        if (target.startsWith(canonicalDir)) {
            ZoneInfo zone = cachedZone(target.substring(canonicalDir.length()));
            if (zone != null) {
                return (ZoneInfo) zone.clone();
            }
        }
        return ZoneInfoFile.read("localtime", file);
    }

    /** Whether the other zone has the same raw offset and the same daylight saving; ids may differ. */
    public boolean hasSameRules(TimeZone other) {
        return other != null && getRawOffset() == other.getRawOffset() && useDaylightTime() == other
            .useDaylightTime();
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }
}
