package java.text;

import java.util.Calendar;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

/**
 * One parse of SimpleDateFormat: reads the text from the position by the compiled pattern
 * into the format's calendar (cleared first), then takes the date from it.
 *
 * Literal text must match exactly. Blanks and tabs before a field are skipped. A number is
 * read by the format's number format, whose value is taken as an int; it reads all the text
 * it can, except right before another number ("yyyyMMdd"): then it sees only as many
 * characters, counted from where the field starts (blanks included), as its letters. A
 * number format whose negative numbers end in its minus sign ("0;0-") may read a minus that
 * the pattern has after the number ("yyyy-MM-dd") as such a sign: that minus is given back
 * when the text does not have a second one there, as on the platform. Names
 * match in any case, the longest that fits, full names before short ones. A year of
 * exactly two digits for "y" or "yy" is put within 80 years before and 20 after the
 * format's two-digit year start; other years are taken as they are. Zones are read as
 * "GMT", "GMT+h:mm", a zone's name or "+hhmm".
 *
 * On failure the position keeps its index and gets the error index; the date is null.
 */
final class DateParser {
    /** Zones whose names are tried first, so that shared abbreviations name these. */
    private static final String[] COMMON_ZONES = { "America/New_York", "America/Chicago", "America/Denver",
        "America/Los_Angeles", "America/Anchorage", "Pacific/Honolulu", "America/Phoenix", "America/Halifax",
        "America/St_Johns", "UTC", "GMT", "Europe/London", "Europe/Paris", "Europe/Helsinki", "Europe/Lisbon",
        "Europe/Moscow", "Asia/Kolkata", "Asia/Tokyo", "Asia/Shanghai", "Asia/Seoul", "Australia/Sydney",
        "Australia/Adelaide", "Australia/Perth", "Pacific/Auckland" };

    private static String[][] knownZones;

    private final SimpleDateFormat format;
    private final Calendar calendar;
    private final String text;
    private final ParsePosition pos;
    private int errorIndex;
    private boolean ambiguousYear;

    DateParser(SimpleDateFormat format, Calendar calendar, String text, ParsePosition pos) {
        this.format = format;
        this.calendar = calendar;
        this.text = text;
        this.pos = pos;
    }

    Date parse() {
        int start = pos.getIndex();
        int index = start;
        calendar.clear();
        int[] letters = format.letters;
        for (int i = 0; i < letters.length && index >= 0; i++) {
            if (letters[i] < 0) {
                index = literal(index, format.texts[i]);
            } else {
                // A number right before another number takes only as many characters as letters.
                boolean exactWidth = i + 1 < letters.length && numeric(letters[i + 1], format.counts[i + 1]);
                index = field(index, letters[i], format.counts[i], exactWidth, i + 1);
            }
        }
        if (index < 0) {
            pos.setErrorIndex(errorIndex);
            return null;
        }
        try {
            Calendar saved = ambiguousYear ? (Calendar) calendar.clone() : null;
            Date parsed = calendar.getTime();
            if (ambiguousYear && parsed.before(format.defaultCenturyStart())) {
                saved.set(Calendar.YEAR, format.defaultCenturyStartYear() + 100);
                parsed = saved.getTime();
            }
            pos.setIndex(index);
            return parsed;
        } catch (IllegalArgumentException e) {
            // A non-lenient calendar refused the fields: the error is where the text ended.
            pos.setErrorIndex(index);
            return null;
        }
    }

    private int fail(int at) {
        errorIndex = at;
        return -1;
    }

    private int literal(int index, String literal) {
        for (int k = 0; k < literal.length(); k++) {
            if (index + k >= text.length() || text.charAt(index + k) != literal.charAt(k)) {
                return fail(index + k);
            }
        }
        return index + literal.length();
    }

    /** Whether a pattern letter (not literal text) stands for a number with that count. */
    private static boolean numeric(int letter, int count) {
        if (letter < 0) {
            return false;
        }
        char c = DateFormatSymbols.PATTERN_CHARS.charAt(letter);
        return c == 'M' ? count <= 2 : "GEazZ".indexOf(c) < 0;
    }

    /** Reads one field at the index, next being the pattern's next item; returns the index after it, or -1. */
    private int field(int index, int letter, int count, boolean exactWidth, int next) {
        int start = index;
        while (index < text.length() && (text.charAt(index) == ' ' || text.charAt(index) == '\t')) {
            index++;
        }
        if (index >= text.length()) {
            return fail(start);
        }
        DateFormatSymbols symbols = format.symbols();
        char c = DateFormatSymbols.PATTERN_CHARS.charAt(letter);
        switch (c) {
        case 'G':
            return name(index, Calendar.ERA, symbols.eras, null);
        case 'M':
            if (count >= 3) {
                return name(index, Calendar.MONTH, symbols.months, symbols.shortMonths);
            }
            break;
        case 'E':
            return name(index, Calendar.DAY_OF_WEEK, symbols.weekdays, symbols.shortWeekdays);
        case 'a':
            return name(index, Calendar.AM_PM, symbols.ampms, null);
        case 'z':
        case 'Z':
            return zone(index);
        default:
            break;
        }
        int end = number(index, start, exactWidth ? start + count : text.length(), next);
        if (end < 0) {
            return -1;
        }
        int value = number;
        switch (c) {
        case 'y':
            if (count <= 2 && end - index == 2 && Character.isDigit(text.charAt(index))
                && Character.isDigit(text.charAt(index + 1))) {
                // Two digits: within 80 years before and 20 after the two-digit year start.
                int startYear = format.defaultCenturyStartYear();
                int ambiguous = startYear % 100;
                ambiguousYear = value == ambiguous;
                value += startYear / 100 * 100 + (value < ambiguous ? 100 : 0);
            }
            break;
        case 'M':
            value--;
            break;
        case 'k':
        case 'h':
            // The clock hours 1-24 and 1-12; a strict format takes only those.
            int top = c == 'k' ? 24 : 12;
            if (!calendar.isLenient() && (value < 1 || value > top)) {
                return fail(end);
            }
            if (value == top) {
                value = 0;
            }
            break;
        default:
            break;
        }
        calendar.set(SimpleDateFormat.CALENDAR_FIELDS[letter], value);
        return end;
    }

    private int number;

    /**
     * Reads a number by the number format from the index, seeing the text up to the limit,
     * into number. A limit beyond the text (a field of fixed width that the text is too short
     * for) fails at the field's start. The pattern's item after the number decides whether a
     * minus the number took is given back.
     */
    private int number(int index, int fieldStart, int limit, int next) {
        if (limit > text.length()) {
            return fail(fieldStart);
        }
        ParsePosition at = new ParsePosition(index);
        Number value = format.getNumberFormat().parse(limit < text.length() ? text.substring(0, limit) : text, at);
        if (value == null) {
            return fail(index);
        }
        int end = at.getIndex();
        number = value.intValue();
        if (number < 0 && next < format.letters.length && format.letters[next] < 0) {
            char minus = trailingMinus();
            if (format.texts[next].charAt(0) == minus && (end < text.length() ? text.charAt(end) != minus
                : text.charAt(end - 1) == minus)) {
                number = -number;
                end--;
            }
        }
        return end;
    }

    /**
     * The minus sign of a number format whose negative pattern has it after the digits
     * ("0;0-"), or 0.
     */
    private char trailingMinus() {
        NumberFormat numbers = format.getNumberFormat();
        if (!(numbers instanceof DecimalFormat)) {
            return 0;
        }
        String pattern = ((DecimalFormat) numbers).toPattern();
        int negative = pattern.indexOf(';');
        int minus = negative < 0 ? -1 : pattern.indexOf('-', negative);
        if (minus < 0 || minus < pattern.lastIndexOf('0') || minus < pattern.lastIndexOf('#')) {
            return 0;
        }
        return ((DecimalFormat) numbers).getDecimalFormatSymbols().getMinusSign();
    }

    /** The longest name (ignoring case) of the first list that fits, else of the second. */
    private int name(int index, int field, String[] names, String[] shortNames) {
        int best = -1;
        int bestLength = 0;
        for (int round = 0; round < 2 && best < 0; round++) {
            String[] list = round == 0 ? names : shortNames;
            if (list == null) {
                break;
            }
            for (int i = 0; i < list.length; i++) {
                int length = list[i].length();
                if (length > bestLength && text.regionMatches(true, index, list[i], 0, length)) {
                    best = i;
                    bestLength = length;
                }
            }
        }
        if (best < 0) {
            return fail(index);
        }
        calendar.set(field, best);
        return index + bestLength;
    }

    /** "GMT", "GMT" sign h[h]:mm, a zone's name, or sign hhmm. */
    private int zone(int index) {
        if (text.regionMatches(true, index, "GMT", 0, 3)) {
            int p = index + 3;
            if (p >= text.length() || text.charAt(p) != '+' && text.charAt(p) != '-') {
                setOffset(0, 0);
                return p;
            }
            return offset(p, true);
        }
        if (text.charAt(index) == '+' || text.charAt(index) == '-') {
            return offset(index, false);
        }
        int named = zoneName(index);
        return named >= 0 ? named : fail(index);
    }

    /** The sign at p, then h[h]:mm after GMT, or hhmm. */
    private int offset(int p, boolean afterGmt) {
        int sign = text.charAt(p) == '-' ? -1 : 1;
        p++;
        int hours = 0;
        int digits = 0;
        while (digits < 2 && p < text.length() && Character.isDigit(text.charAt(p))) {
            hours = hours * 10 + text.charAt(p++) - '0';
            digits++;
            if (afterGmt && p < text.length() && text.charAt(p) == ':') {
                break;
            }
        }
        if (digits == 0 || !afterGmt && digits < 2) {
            return fail(p);
        }
        if (hours > 23) {
            return fail(p - 1);
        }
        if (afterGmt) {
            if (p >= text.length() || text.charAt(p) != ':') {
                return fail(p);
            }
            p++;
        }
        int minutes = 0;
        for (int k = 0; k < 2; k++) {
            if (p >= text.length() || !Character.isDigit(text.charAt(p))) {
                return fail(p);
            }
            minutes = minutes * 10 + text.charAt(p++) - '0';
        }
        if (minutes > 59) {
            return fail(p - 1);
        }
        setOffset(sign * (hours * 60 + minutes) * 60000, 0);
        return p;
    }

    private void setOffset(int zoneOffset, int daylight) {
        calendar.set(Calendar.ZONE_OFFSET, zoneOffset);
        calendar.set(Calendar.DST_OFFSET, daylight);
    }

    /**
     * A zone name at the index: of the set zone strings, or of the calendar's zone, the
     * default zone, the common zones and then all zones. The zone named becomes the
     * format's zone. Returns the index after the name, or -1 (no failure).
     */
    private int zoneName(int index) {
        String[][] rows = format.symbols().customZoneStrings();
        if (rows == null) {
            TimeZone own = calendar.getTimeZone();
            int end = matchRow(index, zoneRow(own, own.getID()));
            if (end < 0) {
                TimeZone standard = TimeZone.getDefault();
                end = matchRow(index, zoneRow(standard, standard.getID()));
            }
            if (end >= 0) {
                return end;
            }
            rows = knownZones();
        }
        for (String[] row : rows) {
            int end = matchRow(index, row);
            if (end >= 0) {
                return end;
            }
        }
        return -1;
    }

    /** The rows of the common zones, then of every zone; made once. */
    private static synchronized String[][] knownZones() {
        if (knownZones == null) {
            String[] ids = TimeZone.getAvailableIDs();
            String[][] rows = new String[COMMON_ZONES.length + ids.length][];
            for (int i = 0; i < rows.length; i++) {
                String id = i < COMMON_ZONES.length ? COMMON_ZONES[i] : ids[i - COMMON_ZONES.length];
                rows[i] = zoneRow(TimeZone.getTimeZone(id), id);
            }
            knownZones = rows;
        }
        return knownZones;
    }

    private static String[] zoneRow(TimeZone zone, String id) {
        return new String[] { id, zone.getDisplayName(false, TimeZone.LONG, Locale.US),
            zone.getDisplayName(false, TimeZone.SHORT, Locale.US), zone.getDisplayName(true, TimeZone.LONG,
                Locale.US), zone.getDisplayName(true, TimeZone.SHORT, Locale.US) };
    }

    /**
     * Long and short standard names, then long and short daylight names. A zone that
     * uses one name for both leaves standard or daylight time to the calendar.
     */
    private int matchRow(int index, String[] row) {
        for (int k = 1; k <= 4; k++) {
            String name = row[k];
            if (name != null && name.length() > 0 && !name.startsWith("GMT") && text.regionMatches(true, index,
                name, 0, name.length())) {
                TimeZone zone = TimeZone.getTimeZone(row[0]);
                if (!zone.equals(calendar.getTimeZone())) {
                    format.setTimeZone(zone);
                }
                if (k > 2 || !name.equalsIgnoreCase(row[k + 2])) {
                    setOffset(zone.getRawOffset(), k > 2 ? zone.getDSTSavings() : 0);
                }
                return index + name.length();
            }
        }
        return -1;
    }
}
