package java.util;

/**
 * The date and time conversions %t and %T of a Calendar (in its own time zone), a Date or
 * a Long or long of milliseconds since 1970 (in the default time zone). Names of months,
 * days and the am/pm marker are the calendar's display names in the format's locale (US
 * English when the locale is null).
 */
final class FormatDates {
    private static final String CONVERSIONS = "HIklMSLNpzZsQBbhAaCYyjmdeRTrDFc";

    private FormatDates() {
    }

    static boolean isConversion(char c) {
        return CONVERSIONS.indexOf(c) >= 0;
    }

    /** The text of a date argument, before justification and upper case. */
    static String date(FormatSpec spec, Object arg, Locale locale) {
        Calendar calendar;
        if (arg instanceof Calendar) {
            calendar = (Calendar) ((Calendar) arg).clone();
        } else {
            long millis;
            if (arg instanceof Long) {
                millis = ((Long) arg).longValue();
            } else if (arg instanceof Date) {
                millis = ((Date) arg).getTime();
            } else {
                throw new IllegalFormatConversionException(spec.conversion, arg.getClass());
            }
            calendar = Calendar.getInstance(locale != null ? locale : Locale.US);
            calendar.setTimeInMillis(millis);
        }
        StringBuilder out = new StringBuilder(32);
        append(out, calendar, spec.conversion, locale != null ? locale : Locale.US);
        return out.toString();
    }

    private static void append(StringBuilder out, Calendar c, char conversion, Locale locale) {
        switch (conversion) {
        case 'H':
            number(out, c.get(Calendar.HOUR_OF_DAY), 2);
            break;
        case 'I':
            number(out, twelveHour(c), 2);
            break;
        case 'k':
            out.append(c.get(Calendar.HOUR_OF_DAY));
            break;
        case 'l':
            out.append(twelveHour(c));
            break;
        case 'M':
            number(out, c.get(Calendar.MINUTE), 2);
            break;
        case 'S':
            number(out, c.get(Calendar.SECOND), 2);
            break;
        case 'L':
            number(out, c.get(Calendar.MILLISECOND), 3);
            break;
        case 'N':
            number(out, c.get(Calendar.MILLISECOND) * 1000000, 9);
            break;
        case 'p':
            out.append(c.getDisplayName(Calendar.AM_PM, Calendar.SHORT, locale).toLowerCase());
            break;
        case 'z':
            offset(out, c.get(Calendar.ZONE_OFFSET) + c.get(Calendar.DST_OFFSET));
            break;
        case 'Z':
            out.append(c.getTimeZone().getDisplayName(c.get(Calendar.DST_OFFSET) != 0, TimeZone.SHORT, locale));
            break;
        case 's':
            out.append(c.getTimeInMillis() / 1000);
            break;
        case 'Q':
            out.append(c.getTimeInMillis());
            break;
        case 'B':
            out.append(c.getDisplayName(Calendar.MONTH, Calendar.LONG, locale));
            break;
        case 'b':
        case 'h':
            out.append(c.getDisplayName(Calendar.MONTH, Calendar.SHORT, locale));
            break;
        case 'A':
            out.append(c.getDisplayName(Calendar.DAY_OF_WEEK, Calendar.LONG, locale));
            break;
        case 'a':
            out.append(c.getDisplayName(Calendar.DAY_OF_WEEK, Calendar.SHORT, locale));
            break;
        case 'C':
            number(out, c.get(Calendar.YEAR) / 100, 2);
            break;
        case 'Y':
            number(out, c.get(Calendar.YEAR), 4);
            break;
        case 'y':
            number(out, c.get(Calendar.YEAR) % 100, 2);
            break;
        case 'j':
            number(out, c.get(Calendar.DAY_OF_YEAR), 3);
            break;
        case 'm':
            number(out, c.get(Calendar.MONTH) + 1, 2);
            break;
        case 'd':
            number(out, c.get(Calendar.DAY_OF_MONTH), 2);
            break;
        case 'e':
            out.append(c.get(Calendar.DAY_OF_MONTH));
            break;
        case 'R':
            compose(out, c, "H:M", locale);
            break;
        case 'T':
            compose(out, c, "H:M:S", locale);
            break;
        case 'r':
            // The marker stays in upper case, as %Tp writes it.
            compose(out, c, "I:M:S ", locale);
            out.append(c.getDisplayName(Calendar.AM_PM, Calendar.SHORT, locale).toUpperCase());
            break;
        case 'D':
            compose(out, c, "m/d/y", locale);
            break;
        case 'F':
            compose(out, c, "Y-m-d", locale);
            break;
        default:
            compose(out, c, "a b d T Z Y", locale);
            break;
        }
    }

    /** The conversions named by the letters of pattern, with its other characters between them. */
    private static void compose(StringBuilder out, Calendar c, String pattern, Locale locale) {
        for (int i = 0; i < pattern.length(); i++) {
            char p = pattern.charAt(i);
            if (CONVERSIONS.indexOf(p) >= 0) {
                append(out, c, p, locale);
            } else {
                out.append(p);
            }
        }
    }

    private static int twelveHour(Calendar c) {
        int hour = c.get(Calendar.HOUR);
        return hour == 0 ? 12 : hour;
    }

    /** value with zeros in front up to digits digits. */
    private static void number(StringBuilder out, long value, int digits) {
        String text = Long.toString(value);
        for (int i = text.length(); i < digits; i++) {
            out.append('0');
        }
        out.append(text);
    }

    /** An offset from UTC in milliseconds as RFC 822 writes it: -0800. */
    private static void offset(StringBuilder out, int millis) {
        int minutes = millis / 60000;
        out.append(minutes < 0 ? '-' : '+');
        if (minutes < 0) {
            minutes = -minutes;
        }
        number(out, minutes / 60 * 100 + minutes % 60, 4);
    }
}
