package java.net;

/** Literal address text: dotted IPv4 and colon-separated IPv6, into bytes. */
final class AddressText {
    private AddressText() {
    }

    static int toInt(byte[] bytes, int from) {
        return (bytes[from] & 0xff) << 24 | (bytes[from + 1] & 0xff) << 16 | (bytes[from + 2] & 0xff) << 8
                | (bytes[from + 3] & 0xff);
    }

    /** ::ffff:a.b.c.d */
    static boolean isMapped(byte[] bytes) {
        for (int i = 0; i < 10; i++) {
            if (bytes[i] != 0) {
                return false;
            }
        }
        return bytes[10] == (byte) 0xff && bytes[11] == (byte) 0xff;
    }

    /** The bytes of a literal address (4 or 16), or null when the text is not one. */
    static byte[] parse(String text) {
        if (text.indexOf(':') >= 0) {
            return parseIPv6(text);
        }
        return parseIPv4(text);
    }

    /**
     * One to four decimal parts; the last fills the bytes the others leave (so "1.2.3" is
     * 1.2.0.3 and "127.1" is 127.0.0.1), every other part is one byte.
     */
    static byte[] parseIPv4(String text) {
        long[] parts = new long[4];
        int count = 0;
        long value = -1;
        for (int i = 0; i <= text.length(); i++) {
            char c = i < text.length() ? text.charAt(i) : '.';
            if (c == '.') {
                if (value < 0 || count == 4) {
                    return null;
                }
                parts[count++] = value;
                value = -1;
            } else if (c >= '0' && c <= '9') {
                value = (value < 0 ? 0 : value * 10) + (c - '0');
                if (value > 0xffffffffL) {
                    return null;
                }
            } else {
                return null;
            }
        }
        for (int i = 0; i < count - 1; i++) {
            if (parts[i] > 255) {
                return null;
            }
        }
        int lastBytes = 5 - count;
        if (parts[count - 1] >= 1L << (8 * lastBytes)) {
            return null;
        }
        byte[] result = new byte[4];
        for (int i = 0; i < count - 1; i++) {
            result[i] = (byte) parts[i];
        }
        long last = parts[count - 1];
        for (int i = 3; i >= count - 1; i--) {
            result[i] = (byte) last;
            last >>= 8;
        }
        return result;
    }

    /** Eight groups of up to four hex digits, one "::" for a run of zero groups, and a
     * dotted IPv4 tail; a "%scope" suffix is dropped. */
    static byte[] parseIPv6(String text) {
        int percent = text.indexOf('%');
        if (percent >= 0) {
            text = text.substring(0, percent);
        }
        int[] groups = new int[8];
        int count = 0;
        int gap = -1;
        int i = 0;
        int n = text.length();
        if (text.startsWith("::")) {
            gap = 0;
            i = 2;
        } else if (text.startsWith(":")) {
            return null;
        }
        while (i < n) {
            int end = text.indexOf(':', i);
            if (end < 0) {
                end = n;
            }
            String group = text.substring(i, end);
            if (group.indexOf('.') >= 0) {
                byte[] v4 = end == n ? parseIPv4(group) : null;
                if (v4 == null || count > 6) {
                    return null;
                }
                groups[count++] = (v4[0] & 0xff) << 8 | (v4[1] & 0xff);
                groups[count++] = (v4[2] & 0xff) << 8 | (v4[3] & 0xff);
                i = n;
                break;
            }
            if (group.length() == 0 || group.length() > 4 || count == 8) {
                return null;
            }
            int value = 0;
            for (int k = 0; k < group.length(); k++) {
                int digit = Character.digit(group.charAt(k), 16);
                if (digit < 0) {
                    return null;
                }
                value = value * 16 + digit;
            }
            groups[count++] = value;
            i = end + 1;
            if (end + 1 < n && text.charAt(end + 1) == ':') {
                if (gap >= 0) {
                    return null;
                }
                gap = count;
                i = end + 2;
            } else if (end + 1 == n && end < n) {
                return null;
            }
        }
        if (gap < 0 && count != 8 || gap >= 0 && count > 7) {
            return null;
        }
        byte[] result = new byte[16];
        int tail = gap < 0 ? 0 : count - gap;
        for (int k = 0; k < count; k++) {
            int slot = gap >= 0 && k >= gap ? 8 - tail + (k - gap) : k;
            result[2 * slot] = (byte) (groups[k] >> 8);
            result[2 * slot + 1] = (byte) groups[k];
        }
        return result;
    }
}
