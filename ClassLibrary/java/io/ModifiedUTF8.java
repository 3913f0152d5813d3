package java.io;

/**
 * The string form of DataOutput.writeUTF: a two-byte length, then each character in one to
 * three bytes, with U+0000 as two bytes so that the encoded text holds no zero byte.
 */
final class ModifiedUTF8 {
    private ModifiedUTF8() {
    }

    /** The length word and the encoded characters, ready to write in one block. */
    static byte[] encode(String s) throws UTFDataFormatException {
        long length = utfLength(s);
        if (length > 65535) {
            throw new UTFDataFormatException("encoded string too long: " + length + " bytes");
        }
        byte[] out = new byte[(int) length + 2];
        out[0] = (byte) (length >>> 8);
        out[1] = (byte) length;
        encodeInto(s, out, 2);
        return out;
    }

    /** How many bytes the characters of s take encoded; a long, as serialized strings may exceed 64K. */
    static long utfLength(String s) {
        long length = 0;
        int n = s.length();
        for (int i = 0; i < n; i++) {
            char c = s.charAt(i);
            length += c >= 0x0001 && c <= 0x007f ? 1 : c <= 0x07ff ? 2 : 3;
        }
        return length;
    }

    /** Writes the encoded characters of s into out from index at; out must have room for utfLength(s). */
    static void encodeInto(String s, byte[] out, int at) {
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
    }

    static String decode(DataInput in) throws IOException {
        int length = in.readUnsignedShort();
        byte[] bytes = new byte[length];
        in.readFully(bytes);
        char[] chars = new char[length];
        int count = 0;
        int at = 0;
        while (at < length) {
            int b = bytes[at] & 0xff;
            if (b < 0x80) {
                chars[count++] = (char) b;
                at++;
            } else if ((b & 0xe0) == 0xc0) {
                if (at + 2 > length) {
                    throw new UTFDataFormatException("malformed input: partial character at end");
                }
                int b2 = bytes[at + 1];
                if ((b2 & 0xc0) != 0x80) {
                    throw new UTFDataFormatException("malformed input around byte " + (at + 2));
                }
                chars[count++] = (char) (((b & 0x1f) << 6) | (b2 & 0x3f));
                at += 2;
            } else if ((b & 0xf0) == 0xe0) {
                if (at + 3 > length) {
                    throw new UTFDataFormatException("malformed input: partial character at end");
                }
                int b2 = bytes[at + 1];
                int b3 = bytes[at + 2];
                if ((b2 & 0xc0) != 0x80 || (b3 & 0xc0) != 0x80) {
                    throw new UTFDataFormatException("malformed input around byte " + (at + 2));
                }
                chars[count++] = (char) (((b & 0x0f) << 12) | ((b2 & 0x3f) << 6) | (b3 & 0x3f));
                at += 3;
            } else {
                throw new UTFDataFormatException("malformed input around byte " + at);
            }
        }
        return new String(chars, 0, count);
    }
}
