package java.io;

/**
 * The character encodings of the readers and writers: UTF-8, ISO-8859-1 and US-ASCII,
 * known without any registry. An encoder or decoder object keeps what a buffer boundary
 * cut in two (half a surrogate pair, part of a UTF-8 sequence) until the next call.
 * Characters an encoding cannot hold become '?'; malformed input becomes U+FFFD.
 */
final class CharCoding {
    static final int UTF8 = 0;
    static final int LATIN1 = 1;
    static final int ASCII = 2;

    private static final char REPLACEMENT = '\ufffd';

    private final int kind;
    // Encoder: a high surrogate waiting for its partner, or 0.
    private char highSurrogate;
    // Decoder: the bits of a UTF-8 sequence gathered so far, the continuation bytes still
    // due, and the smallest value the sequence may encode (longer forms are malformed).
    private int partial;
    private int due;
    private int minimum;

    CharCoding(int kind) {
        this.kind = kind;
    }

    /** The kind for a charset name (case and the usual aliases ignored). */
    static int forName(String name) throws UnsupportedEncodingException {
        if (name == null) {
            throw new NullPointerException("charsetName");
        }
        String key = simplify(name);
        if (key.equals("utf8")) {
            return UTF8;
        }
        if (key.equals("iso88591") || key.equals("latin1") || key.equals("l1") || key.equals("iso885911987")) {
            return LATIN1;
        }
        if (key.equals("usascii") || key.equals("ascii") || key.equals("ansix3.41968")) {
            return ASCII;
        }
        throw new UnsupportedEncodingException(name);
    }

    /** The name getEncoding reports. */
    static String historicalName(int kind) {
        return kind == UTF8 ? "UTF8" : kind == LATIN1 ? "ISO8859_1" : "ASCII";
    }

    // Lower case without '-', '_' and spaces.
    private static String simplify(String name) {
        int n = name.length();
        char[] out = new char[n];
        int m = 0;
        for (int i = 0; i < n; i++) {
            char c = name.charAt(i);
            if (c == '-' || c == '_' || c == ' ') {
                continue;
            }
            out[m++] = c >= 'A' && c <= 'Z' ? (char) (c + 32) : c;
        }
        return new String(out, 0, m);
    }

    /** At most this many bytes come out of encoding count characters. */
    static int maxBytes(int count) {
        return count * 3 + 4;
    }

    /** Encodes chars[off, off + len) into out from outOff; the byte count. */
    int encode(char[] chars, int off, int len, byte[] out, int outOff) {
        int o = outOff;
        for (int i = off; i < off + len; i++) {
            o = encodeChar(chars[i], out, o);
        }
        return o - outOff;
    }

    /** The same for the characters of a string. */
    int encode(String s, int off, int len, byte[] out, int outOff) {
        int o = outOff;
        for (int i = off; i < off + len; i++) {
            o = encodeChar(s.charAt(i), out, o);
        }
        return o - outOff;
    }

    /** A surrogate half left at the end of the text becomes '?'; the byte count. */
    int finishEncoding(byte[] out, int outOff) {
        if (highSurrogate == 0) {
            return 0;
        }
        highSurrogate = 0;
        out[outOff] = '?';
        return 1;
    }

    private int encodeChar(char c, byte[] out, int o) {
        if (highSurrogate != 0) {
            char high = highSurrogate;
            highSurrogate = 0;
            if (c >= 0xdc00 && c <= 0xdfff) {
                if (kind != UTF8) {
                    out[o++] = '?';
                    return o;
                }
                int v = 0x10000 + ((high - 0xd800) << 10) + (c - 0xdc00);
                out[o++] = (byte) (0xf0 | v >> 18);
                out[o++] = (byte) (0x80 | (v >> 12 & 0x3f));
                out[o++] = (byte) (0x80 | (v >> 6 & 0x3f));
                out[o++] = (byte) (0x80 | (v & 0x3f));
                return o;
            }
            out[o++] = '?';
        }
        if (c >= 0xd800 && c <= 0xdbff) {
            highSurrogate = c;
            return o;
        }
        if (c >= 0xdc00 && c <= 0xdfff) {
            out[o++] = '?';
            return o;
        }
        int limit = kind == ASCII ? 0x80 : kind == LATIN1 ? 0x100 : 0x80;
        if (c < limit) {
            out[o++] = (byte) c;
        } else if (kind != UTF8) {
            out[o++] = '?';
        } else if (c < 0x800) {
            out[o++] = (byte) (0xc0 | c >> 6);
            out[o++] = (byte) (0x80 | (c & 0x3f));
        } else {
            out[o++] = (byte) (0xe0 | c >> 12);
            out[o++] = (byte) (0x80 | (c >> 6 & 0x3f));
            out[o++] = (byte) (0x80 | (c & 0x3f));
        }
        return o;
    }

    /** At most this many characters come out of decoding count bytes. */
    static int maxChars(int count) {
        return count + 2;
    }

    /** Decodes bytes[off, off + len) into out from outOff; the character count. */
    int decode(byte[] bytes, int off, int len, char[] out, int outOff) {
        int o = outOff;
        int end = off + len;
        for (int i = off; i < end; i++) {
            int b = bytes[i] & 0xff;
            if (kind == LATIN1) {
                out[o++] = (char) b;
            } else if (kind == ASCII) {
                out[o++] = b < 0x80 ? (char) b : REPLACEMENT;
            } else if (due > 0) {
                if ((b & 0xc0) == 0x80) {
                    partial = partial << 6 | (b & 0x3f);
                    if (--due == 0) {
                        o = emit(out, o);
                    }
                } else {
                    // The sequence broke off: it is replaced and this byte starts afresh.
                    due = 0;
                    out[o++] = REPLACEMENT;
                    i--;
                }
            } else if (b < 0x80) {
                out[o++] = (char) b;
            } else if (b >= 0xc2 && b <= 0xdf) {
                start(b & 0x1f, 1, 0x80);
            } else if (b >= 0xe0 && b <= 0xef) {
                start(b & 0x0f, 2, 0x800);
            } else if (b >= 0xf0 && b <= 0xf4) {
                start(b & 0x07, 3, 0x10000);
            } else {
                out[o++] = REPLACEMENT;
            }
        }
        return o - outOff;
    }

    /** An unfinished sequence at the end of the input becomes U+FFFD; the character count. */
    int finishDecoding(char[] out, int outOff) {
        if (due == 0) {
            return 0;
        }
        due = 0;
        out[outOff] = REPLACEMENT;
        return 1;
    }

    private void start(int bits, int continuations, int smallest) {
        partial = bits;
        due = continuations;
        minimum = smallest;
    }

    private int emit(char[] out, int o) {
        int v = partial;
        if (v < minimum || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff)) {
            out[o++] = REPLACEMENT;
        } else if (v >= 0x10000) {
            v -= 0x10000;
            out[o++] = (char) (0xd800 + (v >> 10));
            out[o++] = (char) (0xdc00 + (v & 0x3ff));
        } else {
            out[o++] = (char) v;
        }
        return o;
    }
}
