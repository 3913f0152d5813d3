package java.util;

/**
 * Reads the data of a TZif file: a header with six counts, then the transition times,
 * the index of each transition's local-time type, the types (offset in seconds, daylight
 * flag, abbreviation index), the abbreviations, leap seconds and two flag tables. From
 * version 2 on, a second header and block follow with 64-bit times, then the POSIX rule
 * between two newlines.
 *
 * The daylight part of an offset is the difference to the standard offset around it. A
 * zone whose daylight time is behind its standard time (Irish time in the zoneinfo data)
 * is turned round, so that daylight saving always adds time. Like the platform's own
 * zone data, the history starts in 1900: before then a zone has its raw offset.
 */
final class TzifReader {
    /** 1900-01-01T00:00:00Z. */
    private static final long FIRST_TRANSITION = -2208988800000L;

    private final byte[] data;
    private int pos;

    TzifReader(byte[] data) {
        this.data = data;
    }

    private int u8() {
        return data[pos++] & 0xff;
    }

    private int s32() {
        int v = (data[pos] & 0xff) << 24 | (data[pos + 1] & 0xff) << 16 | (data[pos + 2] & 0xff) << 8
            | data[pos + 3] & 0xff;
        pos += 4;
        return v;
    }

    private long s64() {
        long high = s32();
        return high << 32 | s32() & 0xffffffffL;
    }

    /** Seconds to milliseconds, kept at the ends of the range for the far past and future. */
    private static long millis(long seconds) {
        if (seconds > Long.MAX_VALUE / 1000) {
            return Long.MAX_VALUE;
        }
        return seconds < Long.MIN_VALUE / 1000 ? Long.MIN_VALUE : seconds * 1000;
    }

    ZoneInfo zone(String id) {
        if (data[0] != 'T' || data[1] != 'Z' || data[2] != 'i' || data[3] != 'f') {
            return null;
        }
        int version = data[4];
        pos = 20;
        int[] counts = new int[6];
        for (int i = 0; i < 6; i++) {
            counts[i] = s32();
        }
        boolean wide = version >= '2';
        if (wide) {
            // Skip the 32-bit block to the second header.
            pos += counts[3] * 5 + counts[4] * 6 + counts[5] + counts[2] * 8 + counts[1] + counts[0];
            pos += 20;
            for (int i = 0; i < 6; i++) {
                counts[i] = s32();
            }
        }
        int isUtCount = counts[0];
        int isStdCount = counts[1];
        int leapCount = counts[2];
        int timeCount = counts[3];
        int typeCount = counts[4];
        int charCount = counts[5];
        if (typeCount == 0 || timeCount < 0 || charCount < 0) {
            return null;
        }
        long[] times = new long[timeCount];
        for (int i = 0; i < timeCount; i++) {
            times[i] = millis(wide ? s64() : s32());
        }
        int[] typeOf = new int[timeCount];
        for (int i = 0; i < timeCount; i++) {
            typeOf[i] = u8();
            if (typeOf[i] >= typeCount) {
                return null;
            }
        }
        int[] utOffset = new int[typeCount];
        boolean[] isDst = new boolean[typeCount];
        int[] nameIndex = new int[typeCount];
        for (int i = 0; i < typeCount; i++) {
            utOffset[i] = s32() * 1000;
            isDst[i] = u8() != 0;
            nameIndex[i] = u8();
        }
        int namesAt = pos;
        String[] names = new String[typeCount];
        for (int i = 0; i < typeCount; i++) {
            int end = namesAt + nameIndex[i];
            while (data[end] != 0) {
                end++;
            }
            names[i] = ascii(namesAt + nameIndex[i], end);
        }
        pos = namesAt + charCount + leapCount * (wide ? 12 : 8) + isStdCount + isUtCount;
        PosixZoneRule rule = null;
        if (wide && pos < data.length && data[pos] == '\n') {
            int end = pos + 1;
            while (end < data.length && data[end] != '\n') {
                end++;
            }
            if (end < data.length && end > pos + 1) {
                rule = PosixZoneRule.parse(ascii(pos + 1, end));
                if (rule != null && rule.hasDaylight() && rule.savings() < 0) {
                    rule = rule.reversed();
                }
            }
        }
        return build(id, times, typeOf, utOffset, isDst, names, rule);
    }

    private String ascii(int from, int to) {
        char[] chars = new char[to - from];
        for (int i = from; i < to; i++) {
            chars[i - from] = (char) (data[i] & 0x7f);
        }
        return new String(chars);
    }

    private static ZoneInfo build(String id, long[] times, int[] typeOf, int[] utOffset, boolean[] isDst,
        String[] names, PosixZoneRule rule) {
        int n = times.length;
        int[] offsets = new int[n];
        int[] savings = new int[n];
        for (int i = 0; i < n; i++) {
            offsets[i] = utOffset[typeOf[i]];
        }
        // Daylight periods save against the standard offset before them, or after them at the start.
        int standard = Integer.MIN_VALUE;
        for (int i = 0; i < n; i++) {
            if (!isDst[typeOf[i]]) {
                standard = offsets[i];
                break;
            }
        }
        if (standard == Integer.MIN_VALUE) {
            standard = firstStandard(utOffset, isDst);
        }
        int initialStandard = standard;
        for (int i = 0; i < n; i++) {
            if (isDst[typeOf[i]]) {
                savings[i] = offsets[i] - standard;
            } else {
                standard = offsets[i];
            }
        }
        // A daylight period behind its standard neighbours: they are the daylight time.
        for (int i = 0; i < n; i++) {
            if (savings[i] < 0) {
                savings[i] = 0;
                for (int j = i - 1; j <= i + 1; j += 2) {
                    if (j >= 0 && j < n && !isDst[typeOf[j]] && offsets[j] > offsets[i]) {
                        savings[j] = offsets[j] - offsets[i];
                    }
                }
            }
        }
        // Before 1900 the zone keeps its raw offset; the offset in effect at 1900 starts then.
        int first = 0;
        while (first < n && times[first] < FIRST_TRANSITION) {
            first++;
        }
        int kept = n - first;
        long[] keptTimes = new long[kept + 1];
        int[] keptOffsets = new int[kept + 1];
        int[] keptSavings = new int[kept + 1];
        keptTimes[0] = FIRST_TRANSITION;
        keptOffsets[0] = first > 0 ? offsets[first - 1] : utOffset[0];
        keptSavings[0] = first > 0 ? savings[first - 1] : isDst[0] ? Math.max(0, utOffset[0] - initialStandard) : 0;
        System.arraycopy(times, first, keptTimes, 1, kept);
        System.arraycopy(offsets, first, keptOffsets, 1, kept);
        System.arraycopy(savings, first, keptSavings, 1, kept);
        String standardName = rule != null ? rule.standardName : null;
        String daylightName = rule != null ? rule.daylightName : null;
        for (int i = n - 1; i >= 0 && (standardName == null || daylightName == null); i--) {
            boolean daylight = savings[i] != 0;
            if (standardName == null && !daylight) {
                standardName = names[typeOf[i]];
            } else if (daylightName == null && daylight) {
                daylightName = names[typeOf[i]];
            }
        }
        if (standardName == null) {
            standardName = names[0];
        }
        return new ZoneInfo(id, keptTimes, keptOffsets, keptSavings, rule, standardName, daylightName);
    }

    private static int firstStandard(int[] utOffset, boolean[] isDst) {
        for (int i = 0; i < utOffset.length; i++) {
            if (!isDst[i]) {
                return utOffset[i];
            }
        }
        return utOffset[0];
    }
}
