package java.io;

/**
 * The character encodings of the readers, writers and strings: UTF-8, ISO-8859-1,
 * US-ASCII and UTF-16 (with a byte-order mark, big-endian or little-endian), known without
 * any registry. The conversion itself is done by the same converters the charset coders
 * of java.nio.charset use; this class adds what the streams want on top: an encoder or
 * decoder object keeps what a buffer boundary cut in two (half a surrogate pair, part of
 * a multi-byte sequence) until the next call, and errors are replaced, never reported.
 *
 * Characters an encoding cannot hold become its replacement ('?' for the byte encodings,
 * U+FFFD for UTF-16); each malformed stretch of input becomes one U+FFFD. A UTF-8 stretch
 * is malformed as soon as a byte cannot continue the sequence begun before it: the bytes
 * so far are replaced and that byte starts afresh.
 */
final class CharCoding {
    static final int UTF8 = orvo.io.TextCoding.UTF8;
    static final int LATIN1 = orvo.io.TextCoding.LATIN1;
    static final int ASCII = orvo.io.TextCoding.ASCII;
    static final int UTF16 = orvo.io.TextCoding.UTF16;
    static final int UTF16BE = orvo.io.TextCoding.UTF16BE;
    static final int UTF16LE = orvo.io.TextCoding.UTF16LE;

    private static final char REPLACEMENT = '\ufffd';

    private final int kind;
    // An object codes one way only: each converter is made on first use.
    private orvo.io.TextEncoder encoder;
    private orvo.io.TextDecoder decoder;
    // Encoder: its replacement bytes, a high surrogate waiting for its partner (or 0),
    // and chars of a string on their way to the converter.
    private byte[] replacement;
    private char highSurrogate;
    private char[] stringChars;
    // Decoder: the bytes of an unfinished sequence (at most three, and one more byte
    // added to them at a time).
    private final byte[] pending = new byte[4];
    private int pendingCount;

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

    private orvo.io.TextEncoder encoder() {
        if (encoder == null) {
            encoder = new orvo.io.TextEncoder(kind);
            replacement = encoder.replacement();
        }
        return encoder;
    }

    /** Encodes chars[off, off + len) into out from outOff; the byte count. */
    int encode(char[] chars, int off, int len, byte[] out, int outOff) {
        int o = outOff;
        int end = off + len;
        if (highSurrogate != 0 && off < end) {
            // The surrogate kept from the last call goes first, with its possible partner.
            char[] pair = {highSurrogate, chars[off]};
            highSurrogate = 0;
            encodeRegion(pair, 0, 2, out, o);
            o = encoder.outPosition();
            off++;
        }
        if (off < end) {
            encodeRegion(chars, off, end, out, o);
            o = encoder.outPosition();
        }
        return o - outOff;
    }

    // Encodes in[from, to) into out from o, replacing what cannot be encoded and keeping
    // a high surrogate at the end. The byte position is the encoder's outPosition
    // afterwards.
    private void encodeRegion(char[] in, int from, int to, byte[] out, int o) {
        orvo.io.TextEncoder coder = encoder();
        int i = from;
        for (;;) {
            int result = coder.encode(in, i, to, out, o, out.length);
            i = coder.inPosition();
            o = coder.outPosition();
            if (result == orvo.io.TextCoding.MALFORMED || result == orvo.io.TextCoding.UNMAPPABLE) {
                o = putReplacement(out, o);
                i += coder.errorLength();
                continue;
            }
            if (i < to) {
                // Only a high surrogate waits at the end; callers leave room for the rest.
                highSurrogate = in[i];
            }
            return;
        }
    }

    private int putReplacement(byte[] out, int o) {
        encoder();
        System.arraycopy(replacement, 0, out, o, replacement.length);
        return o + replacement.length;
    }

    /** The same for the characters of a string. */
    int encode(String s, int off, int len, byte[] out, int outOff) {
        // Pieces of up to 1024 chars, in an array that grows with the strings it meets.
        int piece = Math.min(Math.max(len, 16), 1024);
        if (stringChars == null || stringChars.length < piece) {
            stringChars = new char[piece];
        }
        int o = outOff;
        while (len > 0) {
            int n = Math.min(len, stringChars.length);
            s.getChars(off, off + n, stringChars, 0);
            o += encode(stringChars, 0, n, out, o);
            off += n;
            len -= n;
        }
        return o - outOff;
    }

    /** A surrogate half left at the end of the text becomes the replacement; the byte count. */
    int finishEncoding(byte[] out, int outOff) {
        if (highSurrogate == 0) {
            return 0;
        }
        highSurrogate = 0;
        // UTF-16's mark went out with the surrogate's call already.
        return putReplacement(out, outOff) - outOff;
    }

    /** At most this many characters come out of decoding count bytes. */
    static int maxChars(int count) {
        return count + 3;
    }

    /** Decodes bytes[off, off + len) into out from outOff; the character count. */
    int decode(byte[] bytes, int off, int len, char[] out, int outOff) {
        int o = outOff;
        int end = off + len;
        // An unfinished sequence from the last call takes one byte at a time until the
        // converter has used it up.
        while (pendingCount > 0 && off < end) {
            pending[pendingCount++] = bytes[off++];
            o = decodeRegion(pending, 0, pendingCount, out, o);
        }
        if (off < end) {
            o = decodeRegion(bytes, off, end, out, o);
        }
        return o - outOff;
    }

    // Decodes in[from, to) into out from o, one U+FFFD for each malformed stretch, and
    // keeps an unfinished sequence at the end in pending; the char position reached.
    private int decodeRegion(byte[] in, int from, int to, char[] out, int o) {
        if (decoder == null) {
            decoder = new orvo.io.TextDecoder(kind);
        }
        int i = from;
        for (;;) {
            int result = decoder.decode(in, i, to, out, o, out.length);
            i = decoder.inPosition();
            o = decoder.outPosition();
            if (result == orvo.io.TextCoding.MALFORMED || result == orvo.io.TextCoding.UNMAPPABLE) {
                out[o++] = REPLACEMENT;
                i += decoder.errorLength();
                continue;
            }
            // Callers leave room for every char, so what is left is an unfinished
            // sequence of at most three bytes (arraycopy copes with in being pending).
            pendingCount = to - i;
            System.arraycopy(in, i, pending, 0, pendingCount);
            return o;
        }
    }

    /** An unfinished sequence at the end of the input becomes U+FFFD; the character count. */
    int finishDecoding(char[] out, int outOff) {
        boolean unfinished = pendingCount > 0;
        pendingCount = 0;
        if (!unfinished) {
            return 0;
        }
        out[outOff] = REPLACEMENT;
        return 1;
    }
}
