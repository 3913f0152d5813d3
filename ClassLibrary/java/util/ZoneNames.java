package java.util;

/**
 * The English long names of the common time zones, found by the abbreviation the
 * zoneinfo data uses and the offset it stands for (several places share "CST" or "IST"),
 * and the "GMT+hh:mm" form that names a zone by its offset.
 */
final class ZoneNames {
    /** Abbreviation, offset in minutes, long name. */
    private static final String[] NAMES = { "UTC", "0", "Coordinated Universal Time", "GMT", "0",
        "Greenwich Mean Time", "BST", "60", "British Summer Time", "IST", "60", "Irish Summer Time", "WET", "0",
        "Western European Time", "WEST", "60", "Western European Summer Time", "CET", "60",
        "Central European Time", "CEST", "120", "Central European Summer Time", "EET", "120",
        "Eastern European Time", "EEST", "180", "Eastern European Summer Time", "MSK", "180",
        "Moscow Standard Time", "MSD", "240", "Moscow Summer Time", "EST", "-300", "Eastern Standard Time", "EDT", "-240", "Eastern Daylight Time",
        "CST", "-360", "Central Standard Time", "CDT", "-300", "Central Daylight Time", "MST", "-420",
        "Mountain Standard Time", "MDT", "-360", "Mountain Daylight Time", "PST", "-480", "Pacific Standard Time",
        "PDT", "-420", "Pacific Daylight Time", "AKST", "-540", "Alaska Standard Time", "AKDT", "-480",
        "Alaska Daylight Time", "HST", "-600", "Hawaii Standard Time", "AST", "-240", "Atlantic Standard Time",
        "ADT", "-180", "Atlantic Daylight Time", "NST", "-210", "Newfoundland Standard Time", "NDT", "-150",
        "Newfoundland Daylight Time", "IST", "330", "India Standard Time", "JST", "540", "Japan Standard Time",
        "JDT", "600", "Japan Daylight Time", "KST", "540", "Korea Standard Time", "CST", "480",
        "China Standard Time", "HKT", "480", "Hong Kong Time", "PKT", "300", "Pakistan Time", "WIB", "420",
        "West Indonesia Time", "IST", "120", "Israel Standard Time", "IDT", "180", "Israel Daylight Time",
        "SAST", "120", "South Africa Standard Time", "WAT", "60", "West Africa Time", "CAT", "120",
        "Central Africa Time", "EAT", "180", "East Africa Time", "AWST", "480",
        "Australian Western Standard Time", "ACST", "570", "Australian Central Standard Time", "ACDT", "630",
        "Australian Central Daylight Time", "AEST", "600", "Australian Eastern Standard Time", "AEDT", "660",
        "Australian Eastern Daylight Time", "NZST", "720", "New Zealand Standard Time", "NZDT", "780",
        "New Zealand Daylight Time" };

    private ZoneNames() {
    }

    /** The long name of the abbreviation at the offset, or null when the table has none. */
    static String longName(String abbreviation, int offset) {
        if (abbreviation == null || offset % 60000 != 0) {
            return null;
        }
        String minutes = Integer.toString(offset / 60000);
        for (int i = 0; i < NAMES.length; i += 3) {
            if (NAMES[i].equals(abbreviation) && NAMES[i + 1].equals(minutes)) {
                return NAMES[i + 2];
            }
        }
        return null;
    }

    /** "GMT+hh:mm" or "GMT-hh:mm" for the offset in whole minutes towards zero. */
    static String customId(int offset) {
        int minutes = offset / 60000;
        StringBuilder b = new StringBuilder(9).append("GMT").append(minutes < 0 ? '-' : '+');
        minutes = Math.abs(minutes);
        int hours = minutes / 60;
        if (hours < 10) {
            b.append('0');
        }
        b.append(hours).append(':');
        minutes %= 60;
        if (minutes < 10) {
            b.append('0');
        }
        return b.append(minutes).toString();
    }
}
