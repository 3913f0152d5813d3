import java.io.DataOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.Arrays;
import java.util.Calendar;
import java.util.Date;
import java.util.Locale;
import java.util.SimpleTimeZone;
import java.util.TimeZone;

// The zoneinfo reader on files written here, in a folder named by orvo.zoneinfo.dir:
// version 1 data without a rule, version 2 data whose rule holds after the table, a
// transition before 1900 (left out: zones keep their raw offset before 1900), a rule
// whose daylight time is behind its standard time (turned round), and damaged files,
// which give GMT. A copy of the system's Europe/Berlin must agree with the EU rule.
// Then the ids the folder lists and the default zone named by user.timezone.
public class ZoneInfoFiles {
    static File dir;

    /** One TZif block: times, their types, types as {offset seconds, daylight, name index}. */
    static void block(DataOutputStream out, boolean wide, long[] times, int[] typeOf, int[][] types, String names)
        throws IOException {
        int[] counts = { 0, 0, 0, times.length, types.length, names.length() };
        for (int c : counts) {
            out.writeInt(c);
        }
        for (long t : times) {
            if (wide) {
                out.writeLong(t);
            } else {
                out.writeInt((int) t);
            }
        }
        for (int t : typeOf) {
            out.writeByte(t);
        }
        for (int[] t : types) {
            out.writeInt(t[0]);
            out.writeByte(t[1]);
            out.writeByte(t[2]);
        }
        out.writeBytes(names);
    }

    static byte[] tzif(char version, long[] times, int[] typeOf, int[][] types, String names, String rule)
        throws IOException {
        java.io.ByteArrayOutputStream bytes = new java.io.ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);
        header(out, version);
        block(out, false, times, typeOf, types, names);
        if (version != 0) {
            header(out, version);
            block(out, true, times, typeOf, types, names);
            out.writeBytes("\n" + rule + "\n");
        }
        return bytes.toByteArray();
    }

    static void header(DataOutputStream out, char version) throws IOException {
        out.writeBytes("TZif");
        out.writeByte(version);
        out.write(new byte[15]);
    }

    static void write(String name, byte[] data) throws IOException {
        File file = new File(dir, name);
        file.getParentFile().mkdirs();
        OutputStream out = new FileOutputStream(file);
        out.write(data);
        out.close();
    }

    static void offsets(String id, long... seconds) {
        TimeZone z = TimeZone.getTimeZone(id);
        StringBuilder b = new StringBuilder(id + " -> " + z.getID() + " raw " + z.getRawOffset() + " savings "
            + z.getDSTSavings() + " daylight " + z.useDaylightTime() + " names " + z.getDisplayName(false,
                TimeZone.SHORT, Locale.US) + "/" + z.getDisplayName(true, TimeZone.SHORT, Locale.US) + ":");
        for (long s : seconds) {
            b.append(' ').append(z.getOffset(s * 1000) / 60000);
            if (z.inDaylightTime(new Date(s * 1000))) {
                b.append('D');
            }
        }
        System.out.println(b);
    }

    static void delete(File f) {
        File[] children = f.listFiles();
        if (children != null) {
            for (File c : children) {
                delete(c);
            }
        }
        f.delete();
    }

    public static void main(String[] args) throws IOException {
        dir = File.createTempFile("zoneinfo", "");
        dir.delete();
        dir.mkdir();
        System.setProperty("orvo.zoneinfo.dir", dir.getPath());
        try {
            run();
        } finally {
            delete(dir);
        }
    }

    static void run() throws IOException {
        write("Test/OneOffset", tzif('\0', new long[0], new int[0], new int[][] { { 19800, 0, 0 } }, "XIST\0", null));
        byte[] table = tzif('\0', new long[] { 1000000000L, 1010000000L, 1020000000L }, new int[] { 1, 0, 1 },
            new int[][] { { 3600, 0, 0 }, { 7200, 1, 4 } }, "STD\0DST\0", null);
        write("Test/Table", table);
        write("Test/Rule", tzif('2', new long[] { -3000000000L }, new int[] { 1 }, new int[][] { { 5400, 0, 0 },
            { 7200, 0, 4 }, { 10800, 1, 8 } }, "LMT\0XST\0XDT\0", "XST-2XDT,M3.5.0,M10.5.0/3"));
        write("Test/Irish", tzif('3', new long[0], new int[0], new int[][] { { 3600, 0, 0 } }, "IST\0",
            "IST-1GMT0,M10.5.0,M3.5.0/1"));
        write("Test/Truncated", Arrays.copyOf(table, 30));
        byte[] bad = table.clone();
        bad[2] = 'x';
        write("Test/BadMagic", bad);
        write("Test/Empty", new byte[0]);
        write("Test/BadIndex", tzif('\0', new long[] { 1000000000L }, new int[] { 5 }, new int[][] { { 0, 0, 0 } },
            "UTC\0", null));
        write("Test/notes.txt", "not a zone\n".getBytes());
        File berlin = new File("/usr/share/zoneinfo/Europe/Berlin");
        if (berlin.isFile()) {
            byte[] data = new byte[(int) berlin.length()];
            FileInputStream in = new FileInputStream(berlin);
            int done = 0;
            while (done < data.length) {
                done += in.read(data, done, data.length - done);
            }
            in.close();
            write("Copy/Berlin", data);
        } else {
            System.out.println("MISSING /usr/share/zoneinfo/Europe/Berlin (is the tzdata package installed?)");
        }

        offsets("Test/OneOffset", -3786825600L, 0, 2531952000L);
        // Before 1900, before the first change, the three changes, long after the last.
        offsets("Test/Table", -3786825600L, 999999999L, 1000000000L, 1009999999L, 1010000000L, 1020000000L,
            2531952000L);
        // 1850, 1900 (after the change of 1874), then the spring and autumn changes of 2050.
        offsets("Test/Rule", -3786825600L, -2208988800L, 2524608000L, 2531951999L, 2531952000L, 2540246400L,
            2550700799L, 2550700800L);
        // 1850, then 2030: January, the spring change at 01:00 UTC, July, the autumn change.
        offsets("Test/Irish", -3786825600L, 1893456000L, 1901149199L, 1901149200L, 1909094400L, 1919293199L,
            1919293200L);
        offsets("Test/Truncated", 0);
        offsets("Test/BadMagic", 0);
        offsets("Test/Empty", 0);
        offsets("Test/BadIndex", 0);
        offsets("Test", 0);
        offsets("Test/../Test/Rule", 0);
        offsets("Test/Missing", 0);

        TimeZone copy = TimeZone.getTimeZone("Copy/Berlin");
        SimpleTimeZone eu = new SimpleTimeZone(3600000, "EU", Calendar.MARCH, -1, Calendar.SUNDAY, 3600000,
            SimpleTimeZone.UTC_TIME, Calendar.OCTOBER, -1, Calendar.SUNDAY, 3600000, SimpleTimeZone.UTC_TIME,
            3600000);
        int differences = 0;
        // Every five hours meets each hour of the day within five days.
        for (long t = 820454400000L; t < 2871763200000L; t += 5 * 3600000L) {
            if (copy.getOffset(t) != eu.getOffset(t)) {
                differences++;
            }
        }
        System.out.println("Copy/Berlin and the EU rule, 1996 to 2060: " + differences
            + " differences; same rules " + copy.hasSameRules(TimeZone.getTimeZone("Copy/Berlin")));

        System.out.println("ids " + Arrays.toString(TimeZone.getAvailableIDs()));
        System.out.println("raw 0 " + Arrays.toString(TimeZone.getAvailableIDs(0)));
        System.out.println("raw +1 " + Arrays.toString(TimeZone.getAvailableIDs(3600000)));
        System.out.println("raw +2 " + Arrays.toString(TimeZone.getAvailableIDs(7200000)));

        String[] names = { "Test/Rule", ":Test/Rule", dir.getPath() + "/Test/Rule", "GMT+02:00", "UTC" };
        for (String name : names) {
            System.setProperty("user.timezone", name);
            TimeZone.setDefault(null);
            TimeZone d = TimeZone.getDefault();
            System.out.println("user.timezone " + (name.startsWith("/") ? "<folder>/Test/Rule" : name) + " -> "
                + d.getID() + " " + d.getRawOffset());
        }
        System.setProperty("user.timezone", "Test/Rule");
        TimeZone.setDefault(null);
        System.out.println("2050-07-01 is " + new Date(2540246400000L));
    }
}
