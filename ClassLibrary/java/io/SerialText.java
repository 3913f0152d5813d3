package java.io;

/** Strings in the serialization stream: modified UTF-8 of any length. */
final class SerialText {
    private SerialText() {
    }

    static long utfLength(String s) {
        long length = 0;
        int n = s.length();
        for (int i = 0; i < n; i++) {
            char c = s.charAt(i);
            length += c >= 0x0001 && c <= 0x007f ? 1 : c <= 0x07ff ? 2 : 3;
        }
        return length;
    }

    static byte[] encode(String s, int length) {
        byte[] out = new byte[length];
        int at = 0;
        int n = s.length();
        for (int i = 0; i < n; i++) {
            char c = s.charAt(i);
            if (c >= 0x0001 && c <= 0x007f) {
                out[at++] = (byte) c;
            } else if (c <= 0x07ff) {
                out[at++] = (byte) (0xc0 | (c >> 6));
                out[at++] = (byte) (0x80 | (c & 0x3f));
            } else {
                out[at++] = (byte) (0xe0 | (c >> 12));
                out[at++] = (byte) (0x80 | ((c >> 6) & 0x3f));
                out[at++] = (byte) (0x80 | (c & 0x3f));
            }
        }
        return out;
    }

    static String decode(byte[] b, int length) throws UTFDataFormatException {
        char[] chars = new char[length];
        int count = 0;
        int at = 0;
        while (at < length) {
            int c = b[at] & 0xff;
            if (c < 0x80) {
                chars[count++] = (char) c;
                at++;
            } else if ((c & 0xe0) == 0xc0) {
                if (at + 2 > length || (b[at + 1] & 0xc0) != 0x80) {
                    throw new UTFDataFormatException();
                }
                chars[count++] = (char) (((c & 0x1f) << 6) | (b[at + 1] & 0x3f));
                at += 2;
            } else if ((c & 0xf0) == 0xe0) {
                if (at + 3 > length || (b[at + 1] & 0xc0) != 0x80 || (b[at + 2] & 0xc0) != 0x80) {
                    throw new UTFDataFormatException();
                }
                chars[count++] = (char) (((c & 0x0f) << 12) | ((b[at + 1] & 0x3f) << 6) | (b[at + 2] & 0x3f));
                at += 3;
            } else {
                throw new UTFDataFormatException();
            }
        }
        return new String(chars, 0, count);
    }

    // Appends the characters of b[0..end) and returns how many bytes they took; a sequence
    // cut by end is left for the next call unless this is the last.
    static int decodeInto(StringBuilder text, byte[] b, int end, boolean last) throws UTFDataFormatException {
        int at = 0;
        while (at < end) {
            int c = b[at] & 0xff;
            int size = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : 0;
            if (size == 0) {
                throw new UTFDataFormatException("malformed input around byte " + at);
            }
            if (at + size > end) {
                if (last) {
                    throw new UTFDataFormatException("malformed input: partial character at end");
                }
                return at;
            }
            if (size == 1) {
                text.append((char) c);
            } else if (size == 2) {
                if ((b[at + 1] & 0xc0) != 0x80) {
                    throw new UTFDataFormatException("malformed input around byte " + at);
                }
                text.append((char) (((c & 0x1f) << 6) | (b[at + 1] & 0x3f)));
            } else {
                if ((b[at + 1] & 0xc0) != 0x80 || (b[at + 2] & 0xc0) != 0x80) {
                    throw new UTFDataFormatException("malformed input around byte " + at);
                }
                text.append((char) (((c & 0x0f) << 12) | ((b[at + 1] & 0x3f) << 6) | (b[at + 2] & 0x3f)));
            }
            at += size;
        }
        return at;
    }
}
