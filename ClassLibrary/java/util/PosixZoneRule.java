package java.util;

/**
 * A time-zone rule in the POSIX TZ form that zoneinfo files end with, such as
 * "CET-1CEST,M3.5.0,M10.5.0/3": a standard offset and name and, optionally, a daylight
 * offset and name with the day and time daylight saving starts and ends in every year.
 * Offsets are kept in milliseconds east of UTC (the text counts them west).
 */
final class PosixZoneRule {
    final String standardName;
    final int standardOffset;
    final String daylightName;
    final int daylightOffset;
    /** Start and end: kind (0 Julian day 1-365, 1 zero-based day, 2 month rule) and its numbers. */
    private final int[] start = new int[4];
    private final int[] end = new int[4];
    private int startTime;
    private int endTime;

    private String text;
    private int pos;

    private PosixZoneRule(PosixZoneRule o, int change, boolean reverse) {
        standardName = reverse ? o.daylightName : o.standardName;
        daylightName = reverse ? o.standardName : o.daylightName;
        standardOffset = (reverse ? o.daylightOffset : o.standardOffset) + change;
        daylightOffset = (reverse ? o.standardOffset : o.daylightOffset) + change;
        System.arraycopy(reverse ? o.end : o.start, 0, start, 0, 4);
        System.arraycopy(reverse ? o.start : o.end, 0, end, 0, 4);
        startTime = reverse ? o.endTime : o.startTime;
        endTime = reverse ? o.startTime : o.endTime;
    }

    /** The same rule with both offsets moved by the change. */
    PosixZoneRule shifted(int change) {
        return new PosixZoneRule(this, change, false);
    }

    /**
     * The rule read the other way round, for a zone whose daylight time is behind its
     * standard time: the daylight period becomes the standard one and the other way round.
     * Each transition's time is already given in the local time before it, as the
     * reversed rule needs it.
     */
    PosixZoneRule reversed() {
        return new PosixZoneRule(this, 0, true);
    }

    private PosixZoneRule(String text) {
        this.text = text;
        standardName = name();
        standardOffset = -offset();
        if (pos < text.length()) {
            daylightName = name();
            int daylight = standardOffset + 3600000;
            if (pos < text.length() && text.charAt(pos) != ',') {
                daylight = -offset();
            }
            daylightOffset = daylight;
            if (pos < text.length()) {
                expect(',');
                startTime = date(start);
                expect(',');
                endTime = date(end);
            } else {
                // The rule POSIX gives when none is written.
                start[0] = 2;
                start[1] = 3;
                start[2] = 2;
                end[0] = 2;
                end[1] = 11;
                end[2] = 1;
                startTime = endTime = 7200000;
            }
        } else {
            daylightName = null;
            daylightOffset = standardOffset;
        }
        if (pos != text.length()) {
            throw new IllegalArgumentException(text);
        }
        this.text = null;
    }

    /** The rule of the text, or null when the text is not a rule this class understands. */
    static PosixZoneRule parse(String text) {
        try {
            return new PosixZoneRule(text);
        } catch (RuntimeException e) {
            return null;
        }
    }

    boolean hasDaylight() {
        return daylightName != null;
    }

    int savings() {
        return daylightOffset - standardOffset;
    }

    private void expect(char c) {
        if (pos >= text.length() || text.charAt(pos) != c) {
            throw new IllegalArgumentException(text);
        }
        pos++;
    }

    private String name() {
        int from = pos;
        if (pos < text.length() && text.charAt(pos) == '<') {
            pos = text.indexOf('>', pos);
            if (pos < 0) {
                throw new IllegalArgumentException(text);
            }
            pos++;
            return text.substring(from + 1, pos - 1);
        }
        while (pos < text.length() && Character.isLetter(text.charAt(pos))) {
            pos++;
        }
        if (pos - from < 3) {
            throw new IllegalArgumentException(text);
        }
        return text.substring(from, pos);
    }

    private int number() {
        int from = pos;
        int value = 0;
        while (pos < text.length() && text.charAt(pos) >= '0' && text.charAt(pos) <= '9' && pos - from < 4) {
            value = value * 10 + text.charAt(pos++) - '0';
        }
        if (pos == from) {
            throw new IllegalArgumentException(text);
        }
        return value;
    }

    /** [+-]hh[:mm[:ss]] in milliseconds. */
    private int offset() {
        int sign = 1;
        if (pos < text.length() && (text.charAt(pos) == '+' || text.charAt(pos) == '-')) {
            sign = text.charAt(pos++) == '-' ? -1 : 1;
        }
        int seconds = number() * 3600;
        if (pos < text.length() && text.charAt(pos) == ':') {
            pos++;
            seconds += number() * 60;
            if (pos < text.length() && text.charAt(pos) == ':') {
                pos++;
                seconds += number();
            }
        }
        return sign * seconds * 1000;
    }

    /** Jn, n or Mm.w.d, then an optional /time (02:00 when left out); returns the time. */
    private int date(int[] rule) {
        if (pos < text.length() && text.charAt(pos) == 'J') {
            pos++;
            rule[0] = 0;
            rule[1] = number();
            if (rule[1] < 1 || rule[1] > 365) {
                throw new IllegalArgumentException(text);
            }
        } else if (pos < text.length() && text.charAt(pos) == 'M') {
            pos++;
            rule[0] = 2;
            rule[1] = number();
            expect('.');
            rule[2] = number();
            expect('.');
            rule[3] = number();
            if (rule[1] < 1 || rule[1] > 12 || rule[2] < 1 || rule[2] > 5 || rule[3] > 6) {
                throw new IllegalArgumentException(text);
            }
        } else {
            rule[0] = 1;
            rule[1] = number();
            if (rule[1] > 365) {
                throw new IllegalArgumentException(text);
            }
        }
        if (pos < text.length() && text.charAt(pos) == '/') {
            pos++;
            return offset();
        }
        return 7200000;
    }

    /** The first day of the rule's date in the year. */
    private static long day(int[] rule, long year) {
        boolean leap = CalendarDays.isGregorianLeap(year);
        long jan1 = CalendarDays.gregorianDay(year, 1, 1);
        if (rule[0] == 0) {
            // Day 60 is always the first of March: February 29 is never counted.
            return jan1 + rule[1] - 1 + (leap && rule[1] >= 60 ? 1 : 0);
        }
        if (rule[0] == 1) {
            return jan1 + rule[1];
        }
        int month = rule[1];
        int dayOfWeek = rule[3] + 1;
        if (rule[2] == 5) {
            long last = CalendarDays.gregorianDay(year, month, CalendarDays.monthLength(month, leap));
            return CalendarDays.onOrBefore(last, dayOfWeek);
        }
        long first = CalendarDays.onOrBefore(CalendarDays.gregorianDay(year, month, 1) + 6, dayOfWeek);
        return first + 7 * (rule[2] - 1);
    }

    /** The instant daylight saving starts in the year: the time is standard local time. */
    long startOf(long year) {
        return day(start, year) * CalendarDays.MILLIS_PER_DAY + startTime - standardOffset;
    }

    /** The instant daylight saving ends in the year: the time is daylight local time. */
    long endOf(long year) {
        return day(end, year) * CalendarDays.MILLIS_PER_DAY + endTime - daylightOffset;
    }

    boolean sameAs(PosixZoneRule o) {
        if (o == null || standardOffset != o.standardOffset || hasDaylight() != o.hasDaylight()) {
            return false;
        }
        return !hasDaylight() || daylightOffset == o.daylightOffset && startTime == o.startTime
            && endTime == o.endTime && Arrays.equals(start, o.start) && Arrays.equals(end, o.end);
    }
}
