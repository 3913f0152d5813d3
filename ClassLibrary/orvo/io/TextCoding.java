package orvo.io;

/**
 * The numbers shared by the built-in charset converters: which charset a converter
 * codes, and how a conversion step ended. The kinds are numbered in the order of the
 * charset table of java.nio.charset.
 */
public final class TextCoding {
    public static final int UTF8 = 0;
    public static final int LATIN1 = 1;
    public static final int ASCII = 2;
    public static final int UTF16 = 3;
    public static final int UTF16BE = 4;
    public static final int UTF16LE = 5;

    /** The input is used up, or what is left of it is the start of an unfinished sequence. */
    public static final int UNDERFLOW = 0;
    /** The output has no room for the next character. */
    public static final int OVERFLOW = 1;
    /** The input at the stop position is not legal in the charset. */
    public static final int MALFORMED = 2;
    /** The input at the stop position is legal but the charset cannot hold it. */
    public static final int UNMAPPABLE = 3;

    private TextCoding() {
    }
}
