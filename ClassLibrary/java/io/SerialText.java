package java.io;

/** Strings in the serialization stream: modified UTF-8 of any length (the encoder is DataOutput's). */
final class SerialText {
    private SerialText() {
    }

    static long utfLength(String s) {
        return ModifiedUTF8.utfLength(s);
    }

    static byte[] encode(String s, int length) {
        byte[] out = new byte[length];
        ModifiedUTF8.encodeInto(s, out, 0);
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
