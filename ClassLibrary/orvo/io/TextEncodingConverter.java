package orvo.io;

import java.io.IOException;

/**
 * Conversion between chars and single bytes of the same value (ISO-8859-1), done
 * natively: a char above U+00FF keeps its low byte, and a surrogate without its partner in
 * the region is refused.
 */
public final class TextEncodingConverter {
    /** The low bytes of chars[charOffset, +charCount), at most byteRoom of them; the chars converted. */
    public native int convert(char[] chars, int charOffset, int charCount, byte[] bytes, int byteOffset,
                              int byteRoom) throws IOException;

    /** The bytes[byteOffset, +count) as chars of the same value; count. */
    public native int convert(byte[] bytes, int byteOffset, char[] chars, int charOffset, int count);
}
