package java.util;

/** The date and time conversions %t and %T. */
final class FormatDates {
    private static final String CONVERSIONS = "HIklMSLNpzZsQBbhAaCYyjmdeRTrDFc";

    private FormatDates() {
    }

    static boolean isConversion(char c) {
        return CONVERSIONS.indexOf(c) >= 0;
    }

    /** The text of a date argument, before justification and upper case. */
    static String date(FormatSpec spec, Object arg, Locale locale) {
        throw new UnsupportedOperationException("%t" + spec.conversion
            + ": the date and time conversions need java.util.Calendar, which the class library does not have yet");
    }
}
