package orvo.util;

import java.io.UTFDataFormatException;

/** UTF-8 measured, encoded, checked and decoded natively. */
public final class UTF {
    private UTF() {
    }

    /** The bytes the modified UTF-8 of chars[offset, +count) takes. */
    public static native int getEncodedLength(char[] chars, int offset, int count);

    /** The characters in bytes[offset, +count); a bad lead byte throws. */
    public static native int getDecodedLength(byte[] bytes, int offset, int count) throws UTFDataFormatException;

    /** The UTF-8 bytes of the string. */
    public static native byte[] encodeString(String string);

    /** How many bytes follow a lead byte of this value (0 to 255). */
    public static native byte getTrailingBytesForUTF8(int value);

    /** The text of bytes[offset, +length) (the whole array for a negative length). */
    public static native String nativeDecodeString(byte[] bytes, int offset, int length) throws UTFDataFormatException;

    /** How many of the first length bytes form whole characters. */
    public static native int utf8InputDataLength(byte[] bytes, int length) throws UTFDataFormatException;
}
