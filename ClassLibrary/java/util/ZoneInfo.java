package java.util;

/**
 * A time zone given by a table of transitions (the instants its offset changed) and a
 * POSIX rule for the times after the last one, as a zoneinfo file holds them; with an
 * empty table and no rule it is a fixed offset (UTC, GMT and the custom "GMT+hh:mm" ids).
 *
 * Local times that a transition skips or repeats are read with the offset in effect
 * before a forward jump and after a backward one: 02:30 on the spring day in New York
 * is 03:30 daylight time, 01:30 on the autumn day is standard time.
 */
final class ZoneInfo extends TimeZone {
    private static final long serialVersionUID = 1L;
    private static final long NONE = Long.MIN_VALUE;

    /** Transition instants in milliseconds, ascending. */
    private long[] transitions;
    /** The total offset and its daylight part from each transition on. */
    private int[] offsets;
    private int[] savings;
    /** The offset before the first transition: the raw offset, without daylight saving. */
    private int initialOffset;
    /** The rule after the last transition, or null when the last transition's offset stays. */
    private PosixZoneRule rule;
    private int rawOffset;
    /** The zone's usual abbreviations, or null to name it by its offset. */
    private String standardName;
    private String daylightName;

    ZoneInfo(String id, long[] transitions, int[] offsets, int[] savings, PosixZoneRule rule, String standardName,
        String daylightName) {
        setID(id);
        this.transitions = transitions;
        this.offsets = offsets;
        this.savings = savings;
        this.rule = rule;
        this.standardName = standardName;
        this.daylightName = daylightName;
        int n = transitions.length;
        rawOffset = rule != null ? rule.standardOffset : n > 0 ? offsets[n - 1] - savings[n - 1] : 0;
        initialOffset = rawOffset;
    }

    /** A zone that keeps one offset at all times. */
    static ZoneInfo fixed(String id, int offset, String name) {
        ZoneInfo zone = new ZoneInfo(id, new long[0], new int[0], new int[0], null, name, null);
        zone.rawOffset = offset;
        zone.initialOffset = offset;
        return zone;
    }

    /** The latest transition at or before the instant, -1 when it is before the first. */
    private int indexAt(long utc) {
        int lo = 0;
        int hi = transitions.length - 1;
        while (lo <= hi) {
            int mid = (lo + hi) >>> 1;
            if (transitions[mid] <= utc) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return hi;
    }

    /** The latest transition whose local time in its new offset is at or before the wall time. */
    private int indexAtWall(long wall) {
        // No offset reaches 26 hours, so no later transition can start at or before the wall time.
        int i = indexAt(wall + 93600000L);
        while (i >= 0 && transitions[i] + offsets[i] > wall) {
            i--;
        }
        return i;
    }

    /** A total offset and its daylight part in one value, so that lookups allocate nothing. */
    private static long pack(int total, int savings) {
        return (long) total << 32 | savings & 0xffffffffL;
    }

    /**
     * The rule's transitions around the instant (or wall time) after the table's end: the
     * offset and daylight part that hold, or NONE when the table's last entry still holds.
     */
    private long ruleLookup(long time, boolean wall) {
        long last = transitions.length > 0 ? transitions[transitions.length - 1] : Long.MIN_VALUE;
        long day = CalendarDays.floorDiv(time + (wall ? 0 : rule.standardOffset), CalendarDays.MILLIS_PER_DAY);
        long year = CalendarDays.gregorianYear(day);
        long best = Long.MIN_VALUE;
        boolean daylight = false;
        for (long y = year - 1; y <= year + 1; y++) {
            long end = rule.endOf(y);
            long start = rule.startOf(y);
            long endKey = wall ? end + rule.standardOffset : end;
            long startKey = wall ? start + rule.daylightOffset : start;
            // An end and the next start at the same instant: daylight time goes on.
            if (end > last && endKey <= time && end > best) {
                best = end;
                daylight = false;
            }
            if (start > last && startKey <= time && start >= best) {
                best = start;
                daylight = true;
            }
        }
        if (best == Long.MIN_VALUE) {
            return NONE;
        }
        return daylight ? pack(rule.daylightOffset, rule.savings()) : pack(rule.standardOffset, 0);
    }

    /** The total offset and daylight part at the instant (wall false) or the wall time. */
    private long lookup(long time, boolean wall) {
        int i = wall ? indexAtWall(time) : indexAt(time);
        if (i == transitions.length - 1 && rule != null && rule.hasDaylight()) {
            long found = ruleLookup(time, wall);
            if (found != NONE) {
                return found;
            }
        }
        return i < 0 ? pack(initialOffset, 0) : pack(offsets[i], savings[i]);
    }

    int offsetsAt(long utc, int[] out) {
        long found = lookup(utc, false);
        out[1] = (int) found;
        out[0] = (int) (found >> 32) - out[1];
        return (int) (found >> 32);
    }

    long utcOfWall(long wall, int[] out) {
        long utc = wall - (int) (lookup(wall, true) >> 32);
        offsetsAt(utc, out);
        return utc;
    }

    public int getOffset(long date) {
        return (int) (lookup(date, false) >> 32);
    }

    /** The offset at the given date and standard local time, found through the instant it names. */
    public int getOffset(int era, int year, int month, int day, int dayOfWeek, int milliseconds) {
        long y = era == GregorianCalendar.BC ? 1 - year : year;
        long local = CalendarDays.gregorianDay(y, month + 1, 1) + day - 1;
        return getOffset(local * CalendarDays.MILLIS_PER_DAY + milliseconds - rawOffset);
    }

    public int getRawOffset() {
        return rawOffset;
    }

    /** Moves every offset of the zone, and the local times of its rule, by the change of its raw offset. */
    public void setRawOffset(int offsetMillis) {
        int change = offsetMillis - rawOffset;
        int[] moved = new int[offsets.length];
        for (int i = 0; i < moved.length; i++) {
            moved[i] = offsets[i] + change;
        }
        offsets = moved;
        initialOffset += change;
        if (rule != null) {
            rule = rule.shifted(change);
        }
        rawOffset = offsetMillis;
    }

    public boolean useDaylightTime() {
        return rule != null && rule.hasDaylight();
    }

    public int getDSTSavings() {
        return useDaylightTime() ? rule.savings() : 0;
    }

    public boolean inDaylightTime(Date date) {
        return (int) lookup(date.getTime(), false) != 0;
    }

    /** The zone's abbreviation for standard or daylight time, or null when it has none. */
    String abbreviation(boolean daylight) {
        String name = daylight ? daylightName : standardName;
        return name != null && name.length() > 0 && Character.isLetter(name.charAt(0)) ? name : null;
    }

    public boolean hasSameRules(TimeZone other) {
        if (this == other) {
            return true;
        }
        if (!(other instanceof ZoneInfo)) {
            return other != null && isFixed() && !other.useDaylightTime() && rawOffset == other.getRawOffset();
        }
        ZoneInfo o = (ZoneInfo) other;
        if (isFixed() || o.isFixed()) {
            return isFixed() && o.isFixed() && rawOffset == o.rawOffset;
        }
        return rawOffset == o.rawOffset && initialOffset == o.initialOffset
            && Arrays.equals(transitions, o.transitions) && Arrays.equals(offsets, o.offsets)
            && Arrays.equals(savings, o.savings) && (rule == null ? o.rule == null : rule.sameAs(o.rule));
    }

    /** Whether the zone has kept its raw offset at all times. */
    private boolean isFixed() {
        if (useDaylightTime() || initialOffset != rawOffset) {
            return false;
        }
        for (int i = 0; i < offsets.length; i++) {
            if (offsets[i] != rawOffset) {
                return false;
            }
        }
        return true;
    }

    public boolean equals(Object o) {
        return o instanceof ZoneInfo && getID().equals(((ZoneInfo) o).getID()) && hasSameRules((ZoneInfo) o);
    }

    public int hashCode() {
        return getID().hashCode() ^ rawOffset;
    }

    public String toString() {
        return getClass().getName() + "[id=\"" + getID() + "\",offset=" + rawOffset + ",dstSavings="
            + getDSTSavings() + ",useDaylight=" + useDaylightTime() + ",transitions=" + transitions.length + "]";
    }
}
