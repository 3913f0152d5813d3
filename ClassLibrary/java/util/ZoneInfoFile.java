package java.util;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * The zones of the system's zoneinfo files (the TZif format): the folder named by the
 * system property orvo.zoneinfo.dir, else by the environment variable TZDIR, else
 * /usr/share/zoneinfo. A zone id is the file's path below that folder
 * ("Europe/Berlin"). Version 1 files give 32-bit transition times; later versions add
 * 64-bit times and the POSIX rule for the times after the last transition, which are
 * read instead.
 */
final class ZoneInfoFile {
    /** Files larger than this are no zoneinfo files. */
    private static final int MAX_SIZE = 1 << 20;

    /** The three-letter ids of older releases and the zones they stand for. */
    private static final String[] ALIASES = { "ACT", "Australia/Darwin", "AET", "Australia/Sydney", "AGT",
        "America/Argentina/Buenos_Aires", "ART", "Africa/Cairo", "AST", "America/Anchorage", "BET",
        "America/Sao_Paulo", "BST", "Asia/Dhaka", "CAT", "Africa/Harare", "CNT", "America/St_Johns", "CST",
        "America/Chicago", "CTT", "Asia/Shanghai", "EAT", "Africa/Addis_Ababa", "ECT", "Europe/Paris", "IET",
        "America/Indiana/Indianapolis", "IST", "Asia/Kolkata", "JST", "Asia/Tokyo", "MIT", "Pacific/Apia", "NET",
        "Asia/Yerevan", "NST", "Pacific/Auckland", "PLT", "Asia/Karachi", "PNT", "America/Phoenix", "PRT",
        "America/Puerto_Rico", "PST", "America/Los_Angeles", "SST", "Pacific/Guadalcanal", "VST",
        "Asia/Ho_Chi_Minh" };

    private static String[] ids;
    private static Map<String, Integer> rawOffsets;

    private ZoneInfoFile() {
    }

    static String directory() {
        String dir = System.getProperty("orvo.zoneinfo.dir");
        if (dir == null || dir.length() == 0) {
            dir = System.getenv("TZDIR");
        }
        return dir == null || dir.length() == 0 ? "/usr/share/zoneinfo" : dir;
    }

    /** The zone file an id names: only plain relative paths without "." or ".." parts. */
    private static File fileOf(String id) {
        if (id.length() == 0 || id.charAt(0) == '/' || id.endsWith("/") || id.indexOf("//") >= 0) {
            return null;
        }
        for (int i = 0; i < id.length(); i++) {
            char c = id.charAt(i);
            if (!(c >= 'A' && c <= 'Z' || c >= 'a' && c <= 'z' || c >= '0' && c <= '9' || c == '/' || c == '_'
                || c == '-' || c == '+' || c == '.')) {
                return null;
            }
        }
        if (id.startsWith(".") || id.indexOf("/.") >= 0) {
            return null;
        }
        return new File(directory(), id);
    }

    private static String alias(String id) {
        for (int i = 0; i < ALIASES.length; i += 2) {
            if (ALIASES[i].equals(id)) {
                return ALIASES[i + 1];
            }
        }
        return null;
    }

    /** The zone of the id's file (or of the zone an old three-letter id stands for), or null. */
    static ZoneInfo load(String id) {
        File file = fileOf(id);
        ZoneInfo zone = file != null && file.isFile() ? read(id, file) : null;
        if (zone == null) {
            String target = alias(id);
            File aliased = target != null ? fileOf(target) : null;
            zone = aliased != null && aliased.isFile() ? read(id, aliased) : null;
        }
        return zone;
    }

    /** The zone the file holds under the id, or null when it holds none. */
    static ZoneInfo read(String id, File file) {
        try {
            byte[] data = readAll(file);
            return data == null ? null : new TzifReader(data).zone(id);
        } catch (IOException e) {
            return null;
        } catch (RuntimeException e) {
            // A truncated or damaged file: no zone.
            return null;
        }
    }

    private static byte[] readAll(File file) throws IOException {
        long length = file.length();
        if (length < 44 || length > MAX_SIZE) {
            return null;
        }
        byte[] data = new byte[(int) length];
        InputStream in = new FileInputStream(file);
        try {
            int done = 0;
            while (done < data.length) {
                int n = in.read(data, done, data.length - done);
                if (n < 0) {
                    return null;
                }
                done += n;
            }
        } finally {
            in.close();
        }
        return data;
    }

    /** Every zone id of the folder, sorted, with UTC and GMT and the old three-letter ids. */
    static synchronized String[] ids() {
        if (ids == null) {
            TreeSet<String> found = new TreeSet<String>();
            File dir = new File(directory());
            collect(dir, "", found);
            for (int i = 0; i < ALIASES.length; i += 2) {
                if (found.contains(ALIASES[i + 1])) {
                    found.add(ALIASES[i]);
                }
            }
            found.add("UTC");
            found.add("GMT");
            ids = found.toArray(new String[found.size()]);
        }
        return ids.clone();
    }

    private static void collect(File dir, String prefix, Set<String> found) {
        String[] names = dir.list();
        if (names == null) {
            return;
        }
        for (String name : names) {
            String id = prefix + name;
            // posix/ and right/ repeat the zones; localtime and posixrules are copies;
            // Factory is no place's zone.
            if (id.equals("posix") || id.equals("right") || id.equals("localtime") || id.equals("posixrules")
                || id.equals("Factory") || name.startsWith(".")) {
                continue;
            }
            File file = new File(dir, name);
            if (file.isDirectory()) {
                collect(file, id + "/", found);
            } else if (isZoneFile(file)) {
                found.add(id);
            }
        }
    }

    private static boolean isZoneFile(File file) {
        if (file.length() < 44) {
            return false;
        }
        try {
            InputStream in = new FileInputStream(file);
            try {
                return in.read() == 'T' && in.read() == 'Z' && in.read() == 'i' && in.read() == 'f';
            } finally {
                in.close();
            }
        } catch (IOException e) {
            return false;
        }
    }

    /** The raw offset of the id's zone, read once per id. */
    static synchronized int rawOffsetOf(String id) {
        if (rawOffsets == null) {
            rawOffsets = new HashMap<String, Integer>();
        }
        Integer known = rawOffsets.get(id);
        if (known == null) {
            TimeZone zone = TimeZone.getTimeZone(id);
            known = Integer.valueOf(zone.getID().equals(id) ? zone.getRawOffset() : Integer.MIN_VALUE);
            rawOffsets.put(id, known);
        }
        return known.intValue();
    }
}
