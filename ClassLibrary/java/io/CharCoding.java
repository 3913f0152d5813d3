package java.io;

/**
 * The character encodings of the readers, writers and strings: UTF-8, ISO-8859-1,
 * US-ASCII and UTF-16 (with a byte-order mark, big-endian or little-endian), known without
 * any registry. An encoder or decoder object keeps what a buffer boundary cut in two (half
 * a surrogate pair, part of a multi-byte sequence) until the next call.
 *
 * Characters an encoding cannot hold become its replacement ('?' for the byte encodings,
 * U+FFFD for UTF-16); each malformed stretch of input becomes one U+FFFD. A UTF-8 stretch
 * is malformed as soon as a byte cannot continue the sequence begun before it: the bytes
 * so far are replaced and that byte starts afresh.
 */
final class CharCoding {
    static final int UTF8 = 0;
    static final int LATIN1 = 1;
    static final int ASCII = 2;
    static final int UTF16 = 3;
    static final int UTF16BE = 4;
    static final int UTF16LE = 5;

    private static final char REPLACEMENT = '\ufffd';

    private final int kind;
    // Encoder: a high surrogate waiting for its partner, or 0; whether UTF-16's
    // byte-order mark has been written.
    private char highSurrogate;
    private boolean markDone;
    // UTF-8 decoder: the bytes of an unfinished sequence and how many the sequence takes.
    private final int[] pending = new int[4];
    private int pendingCount;
    private int sequenceLength;
    // UTF-16 decoder: the first byte of an unfinished unit (-1 for none), a high surrogate
    // waiting for its partner, the byte order, and whether a mark may still come.
    private int halfUnit = -1;
    private char highUnit;
    private boolean littleEndian;
    private boolean markChecked;

    private static int defaultKind = -1;

    /** The charset file.encoding names, read once; UTF-8 when it names none of these. */
    static int defaultKind() {
        int kind = defaultKind;
        if (kind < 0) {
            String name = System.getProperty("file.encoding");
            kind = name == null ? -1 : lookup(name);
            if (kind < 0) {
                kind = UTF8;
            }
            defaultKind = kind;
        }
        return kind;
    }

    CharCoding(int kind) {
        this.kind = kind;
        this.littleEndian = kind == UTF16LE;
        this.markChecked = kind != UTF16;
        this.markDone = kind != UTF16;
    }

    /** The kind for a charset name (case and the usual aliases ignored). */
    static int forName(String name) throws UnsupportedEncodingException {
        if (name == null) {
            throw new NullPointerException("charsetName");
        }
        int kind = lookup(name);
        if (kind < 0) {
            throw new UnsupportedEncodingException(name);
        }
        return kind;
    }

    /** The kind for a charset; one the class library cannot code is refused. */
    static int forCharset(java.nio.charset.Charset charset) {
        int kind = lookup(charset.name());
        if (kind < 0) {
            throw new java.nio.charset.UnsupportedCharsetException(charset.name());
        }
        return kind;
    }

    /** The kind for a charset name, or -1 when the name is unknown. */
    static int lookup(String name) {
        String key = simplify(name);
        if (key.equals("utf8") || key.equals("unicode11utf8")) {
            return UTF8;
        }
        if (key.equals("iso88591") || key.equals("latin1") || key.equals("l1") || key.equals("iso885911987")
                || key.equals("88591") || key.equals("cp819") || key.equals("ibm819") || key.equals("csisolatin1")
                || key.equals("isoir100")) {
            return LATIN1;
        }
        if (key.equals("usascii") || key.equals("ascii") || key.equals("ansix3.41968") || key.equals("iso646us")
                || key.equals("default") || key.equals("646") || key.equals("us") || key.equals("cp367")
                || key.equals("ibm367") || key.equals("csascii") || key.equals("isoir6")
                || key.equals("ansix3.41986") || key.equals("iso646.irv:1991")) {
            return ASCII;
        }
        if (key.equals("utf16") || key.equals("unicode") || key.equals("unicodebig")) {
            return UTF16;
        }
        if (key.equals("utf16be") || key.equals("iso10646ucs2") || key.equals("x.utf.16be")
                || key.equals("unicodebigunmarked")) {
            return UTF16BE;
        }
        if (key.equals("utf16le") || key.equals("x.utf.16le") || key.equals("unicodelittleunmarked")) {
            return UTF16LE;
        }
        return -1;
    }

    /** The name getEncoding reports. */
    static String historicalName(int kind) {
        switch (kind) {
            case UTF8:
                return "UTF8";
            case LATIN1:
                return "ISO8859_1";
            case ASCII:
                return "ASCII";
            case UTF16:
                return "UTF-16";
            case UTF16BE:
                return "UnicodeBigUnmarked";
            default:
                return "UnicodeLittleUnmarked";
        }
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
        return count * 3 + 6;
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

    /** A surrogate half left at the end of the text becomes the replacement; the byte count. */
    int finishEncoding(byte[] out, int outOff) {
        if (highSurrogate == 0) {
            return 0;
        }
        highSurrogate = 0;
        return replace(out, outOff) - outOff;
    }

    private boolean wide() {
        return kind >= UTF16;
    }

    private int putUnit(char c, byte[] out, int o) {
        if (littleEndian) {
            out[o++] = (byte) c;
            out[o++] = (byte) (c >> 8);
        } else {
            out[o++] = (byte) (c >> 8);
            out[o++] = (byte) c;
        }
        return o;
    }

    private int replace(byte[] out, int o) {
        if (wide()) {
            return putUnit(REPLACEMENT, out, o);
        }
        out[o++] = '?';
        return o;
    }

    private int encodeChar(char c, byte[] out, int o) {
        if (!markDone) {
            markDone = true;
            o = putUnit('\ufeff', out, o);
        }
        if (highSurrogate != 0) {
            char high = highSurrogate;
            highSurrogate = 0;
            if (c >= 0xdc00 && c <= 0xdfff) {
                if (wide()) {
                    return putUnit(c, out, putUnit(high, out, o));
                }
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
            o = replace(out, o);
        }
        if (c >= 0xd800 && c <= 0xdbff) {
            highSurrogate = c;
            return o;
        }
        if (c >= 0xdc00 && c <= 0xdfff) {
            return replace(out, o);
        }
        if (wide()) {
            return putUnit(c, out, o);
        }
        int limit = kind == LATIN1 ? 0x100 : 0x80;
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
        return count + 3;
    }

    /** Decodes bytes[off, off + len) into out from outOff; the character count. */
    int decode(byte[] bytes, int off, int len, char[] out, int outOff) {
        int o = outOff;
        int end = off + len;
        switch (kind) {
            case LATIN1:
                for (int i = off; i < end; i++) {
                    out[o++] = (char) (bytes[i] & 0xff);
                }
                break;
            case ASCII:
                for (int i = off; i < end; i++) {
                    int b = bytes[i];
                    out[o++] = b >= 0 ? (char) b : REPLACEMENT;
                }
                break;
            case UTF8:
                for (int i = off; i < end; i++) {
                    int b = bytes[i];
                    if (b >= 0 && pendingCount == 0) {
                        out[o++] = (char) b;
                    } else {
                        o = decodeUTF8(b & 0xff, out, o);
                    }
                }
                break;
            default:
                for (int i = off; i < end; i++) {
                    o = decodeUTF16(bytes[i] & 0xff, out, o);
                }
                break;
        }
        return o - outOff;
    }

    /** An unfinished sequence at the end of the input becomes U+FFFD; the character count. */
    int finishDecoding(char[] out, int outOff) {
        boolean unfinished = pendingCount > 0 || halfUnit >= 0 || highUnit != 0;
        pendingCount = 0;
        halfUnit = -1;
        highUnit = 0;
        if (!unfinished) {
            return 0;
        }
        out[outOff] = REPLACEMENT;
        return 1;
    }

    private int decodeUTF8(int b, char[] out, int o) {
        if (pendingCount > 0) {
            if (continues(b)) {
                pending[pendingCount++] = b;
                if (pendingCount < sequenceLength) {
                    return o;
                }
                pendingCount = 0;
                return emitSequence(b, out, o);
            }
            pendingCount = 0;
            out[o++] = REPLACEMENT;
        }
        if (b < 0x80) {
            out[o++] = (char) b;
        } else if (b >= 0xc2 && b <= 0xdf) {
            begin(b, 2);
        } else if (b >= 0xe0 && b <= 0xef) {
            begin(b, 3);
        } else if (b >= 0xf0 && b <= 0xf4) {
            begin(b, 4);
        } else {
            out[o++] = REPLACEMENT;
        }
        return o;
    }

    private void begin(int lead, int length) {
        pending[0] = lead;
        pendingCount = 1;
        sequenceLength = length;
    }

    // Whether b may follow the pending bytes: a continuation byte, and after the lead byte
    // one inside the range that keeps the sequence shortest and within U+10FFFF.
    private boolean continues(int b) {
        if ((b & 0xc0) != 0x80) {
            return false;
        }
        if (pendingCount == 1) {
            int lead = pending[0];
            if (lead == 0xe0) {
                return b >= 0xa0;
            }
            if (lead == 0xf0) {
                return b >= 0x90;
            }
            if (lead == 0xf4) {
                return b <= 0x8f;
            }
        }
        return true;
    }

    private int emitSequence(int last, char[] out, int o) {
        int lead = pending[0];
        if (sequenceLength == 2) {
            out[o++] = (char) ((lead & 0x1f) << 6 | (last & 0x3f));
        } else if (sequenceLength == 3) {
            int v = (lead & 0x0f) << 12 | (pending[1] & 0x3f) << 6 | (last & 0x3f);
            // An encoded surrogate is malformed as a whole.
            out[o++] = v >= 0xd800 && v <= 0xdfff ? REPLACEMENT : (char) v;
        } else {
            int v = (lead & 0x07) << 18 | (pending[1] & 0x3f) << 12 | (pending[2] & 0x3f) << 6 | (last & 0x3f);
            v -= 0x10000;
            out[o++] = (char) (0xd800 + (v >> 10));
            out[o++] = (char) (0xdc00 + (v & 0x3ff));
        }
        return o;
    }

    private int decodeUTF16(int b, char[] out, int o) {
        if (halfUnit < 0) {
            halfUnit = b;
            return o;
        }
        char unit = littleEndian ? (char) (b << 8 | halfUnit) : (char) (halfUnit << 8 | b);
        halfUnit = -1;
        if (!markChecked) {
            markChecked = true;
            if (unit == 0xfeff) {
                return o;
            }
            if (unit == 0xfffe) {
                littleEndian = true;
                return o;
            }
        }
        if (highUnit != 0) {
            char high = highUnit;
            highUnit = 0;
            if (unit >= 0xdc00 && unit <= 0xdfff) {
                out[o++] = high;
                out[o++] = unit;
            } else {
                // A high surrogate without its partner is malformed with the unit after it.
                out[o++] = REPLACEMENT;
            }
            return o;
        }
        if (unit >= 0xd800 && unit <= 0xdbff) {
            highUnit = unit;
        } else if (unit >= 0xdc00 && unit <= 0xdfff) {
            out[o++] = REPLACEMENT;
        } else {
            out[o++] = unit;
        }
        return o;
    }
}
