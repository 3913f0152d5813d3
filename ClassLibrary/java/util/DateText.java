package java.util;

/**
 * Date.parse: reads a date and time from text such as "Sat, 12 Aug 1995 13:30:00 GMT",
 * "8/12/95 1:30 PM" or "12 Aug 1995 13:30 -0500". Numbers are read by what follows them:
 * "12:" is an hour (then a minute), "8/" a month (then a day), a number of 70 or more
 * before a blank, comma, slash or the end a year; other numbers fill the minute (after an
 * hour), the second (after a minute) or the day of month, and then one under 70 is a year. A number
 * after "+" or "-" once the year is known is a zone offset, in hours below 24, else as
 * hhmm. Words are month and weekday names and their prefixes (of two letters or more),
 * AM and PM, GMT, UT, UTC and the North American zones EST to PDT. Text in parentheses
 * is left out. Without a zone the time is local.
 */
final class DateText {
    private static final String[] MONTHS = { "january", "february", "march", "april", "may", "june", "july",
        "august", "september", "october", "november", "december" };
    private static final String[] DAYS = { "sunday", "monday", "tuesday", "wednesday", "thursday", "friday",
        "saturday" };
    /** Zone words and their offsets in minutes east of UTC. */
    private static final String[] ZONES = { "gmt", "ut", "utc", "est", "edt", "cst", "cdt", "mst", "mdt", "pst",
        "pdt" };
    private static final int[] ZONE_OFFSETS = { 0, 0, 0, -300, -240, -360, -300, -420, -360, -480, -420 };
    private static final int NONE = Integer.MIN_VALUE;

    /** The first year of the hundred that two-digit years fall into. */
    private static int centuryStart = NONE;

    private int year = NONE;
    private int month = -1;
    private int day = -1;
    private int hour = -1;
    private int minute = -1;
    private int second = -1;
    private int zone = NONE;

    private DateText() {
    }

    static long parse(String s) {
        if (s == null) {
            throw new IllegalArgumentException();
        }
        DateText text = new DateText();
        if (!text.read(s) || text.year == NONE || text.month < 0 || text.day < 0) {
            throw new IllegalArgumentException();
        }
        return text.toMillis();
    }

    private boolean read(String s) {
        int limit = s.length();
        int i = 0;
        char sign = 0;
        while (i < limit) {
            char c = s.charAt(i++);
            if (c <= ' ' || c == ',') {
                continue;
            }
            if (c == '(') {
                int depth = 1;
                while (i < limit && depth > 0) {
                    c = s.charAt(i++);
                    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                }
                continue;
            }
            if (c >= '0' && c <= '9') {
                int n = c - '0';
                while (i < limit && s.charAt(i) >= '0' && s.charAt(i) <= '9') {
                    n = n * 10 + s.charAt(i++) - '0';
                }
                char next = i < limit ? s.charAt(i) : 0;
                if (!number(n, next, sign)) {
                    return false;
                }
                sign = 0;
            } else if (c == '/' || c == ':' || c == '+' || c == '-') {
                sign = c;
            } else if (c >= 'A' && c <= 'Z' || c >= 'a' && c <= 'z') {
                int start = i - 1;
                while (i < limit && Character.isLetter(s.charAt(i)) && s.charAt(i) < 128) {
                    i++;
                }
                if (!word(s.substring(start, i).toLowerCase())) {
                    return false;
                }
                sign = 0;
            } else {
                return false;
            }
        }
        return true;
    }

    /** Reads a number from what came before it and what follows it (0 at the end). */
    private boolean number(int n, char next, char before) {
        if ((before == '+' || before == '-') && year != NONE) {
            int minutes = n < 24 ? n * 60 : n / 100 * 60 + n % 100;
            if (zone != NONE && zone != 0) {
                return false;
            }
            zone = before == '-' ? -minutes : minutes;
            return true;
        }
        boolean ends = next == 0 || next <= ' ' || next == ',';
        if (n >= 70 && (ends || next == '/')) {
            if (year != NONE) {
                return false;
            }
            year = n;
        } else if (next == ':') {
            if (hour < 0) {
                hour = n;
            } else if (minute < 0) {
                minute = n;
            } else {
                return false;
            }
        } else if (next == '/') {
            if (month < 0) {
                month = n - 1;
            } else if (day < 0) {
                day = n;
            } else {
                return false;
            }
        } else if (!ends && next != '-') {
            return false;
        } else if (hour >= 0 && minute < 0) {
            minute = n;
        } else if (minute >= 0 && second < 0) {
            second = n;
        } else if (day < 0) {
            day = n;
        } else if (n < 70 && month >= 0 && year == NONE) {
            year = n;
        } else {
            return false;
        }
        return true;
    }

    private boolean word(String w) {
        if (w.equals("am") || w.equals("pm")) {
            if (hour < 1 || hour > 12) {
                return false;
            }
            hour = hour % 12 + (w.equals("pm") ? 12 : 0);
            return true;
        }
        for (int i = 0; i < ZONES.length; i++) {
            if (ZONES[i].equals(w)) {
                if (zone != NONE) {
                    return false;
                }
                zone = ZONE_OFFSETS[i];
                return true;
            }
        }
        if (w.length() < 2) {
            return false;
        }
        for (String d : DAYS) {
            if (d.startsWith(w)) {
                return true;
            }
        }
        for (int i = 0; i < MONTHS.length; i++) {
            if (MONTHS[i].startsWith(w)) {
                if (month >= 0) {
                    return false;
                }
                month = i;
                return true;
            }
        }
        return false;
    }

    private static synchronized int centuryStart() {
        if (centuryStart == NONE) {
            GregorianCalendar now = new GregorianCalendar(TimeZone.defaultZone(), Locale.US);
            centuryStart = now.get(Calendar.YEAR) - 80;
        }
        return centuryStart;
    }

    private long toMillis() {
        int y = year;
        if (y < 100) {
            int start = centuryStart();
            y += start / 100 * 100;
            if (y < start) {
                y += 100;
            }
        }
        int h = Math.max(hour, 0);
        int m = Math.max(minute, 0);
        int sec = Math.max(second, 0);
        if (zone == NONE) {
            return new Date(y - 1900, month, day, h, m, sec).getTime();
        }
        return Date.UTC(y - 1900, month, day, h, m, sec) - zone * 60000L;
    }
}
