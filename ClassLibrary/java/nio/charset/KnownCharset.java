package java.nio.charset;

/**
 * The charsets the class library encodes and decodes itself: their canonical names,
 * aliases and which of them holds which.
 */
final class KnownCharset extends Charset {
    // Canonical name, then the aliases.
    private static final String[][] NAMES = {
        {"UTF-8", "UTF8", "unicode-1-1-utf-8"},
        {"ISO-8859-1", "iso-ir-100", "ISO_8859-1", "latin1", "l1", "IBM819", "cp819", "csISOLatin1", "819",
            "IBM-819", "ISO8859_1", "ISO_8859-1:1987", "ISO_8859_1", "8859_1", "ISO8859-1"},
        {"US-ASCII", "iso-ir-6", "ANSI_X3.4-1986", "ISO_646.irv:1991", "ASCII", "iso_646.irv:1983", "ANSI_X3.4-1968",
            "ISO646-US", "default", "cp367", "csASCII", "us", "IBM367", "ascii7", "646"},
        {"UTF-16", "UTF_16", "utf16", "unicode", "UnicodeBig"},
        {"UTF-16BE", "UTF_16BE", "ISO-10646-UCS-2", "X-UTF-16BE", "UnicodeBigUnmarked"},
        {"UTF-16LE", "UnicodeLittleUnmarked", "UTF_16LE", "X-UTF-16LE"},
    };
    // The table's indexes are the converters' charset kinds.
    private static final int UTF8 = orvo.io.TextCoding.UTF8;
    private static final int LATIN1 = orvo.io.TextCoding.LATIN1;
    private static final int ASCII = orvo.io.TextCoding.ASCII;
    private static final int UTF16 = orvo.io.TextCoding.UTF16;
    private static final int UTF16BE = orvo.io.TextCoding.UTF16BE;
    private static final int UTF16LE = orvo.io.TextCoding.UTF16LE;

    private static final KnownCharset[] ALL = new KnownCharset[NAMES.length];

    private final int index;

    private KnownCharset(int index) {
        super(NAMES[index][0], aliasesOf(index));
        this.index = index;
    }

    private static String[] aliasesOf(int index) {
        String[] aliases = new String[NAMES[index].length - 1];
        System.arraycopy(NAMES[index], 1, aliases, 0, aliases.length);
        return aliases;
    }

    /** The charset of that name or alias (letter case ignored), or null. */
    static synchronized KnownCharset lookup(String name) {
        for (int i = 0; i < NAMES.length; i++) {
            for (int j = 0; j < NAMES[i].length; j++) {
                if (NAMES[i][j].equalsIgnoreCase(name)) {
                    return get(i);
                }
            }
        }
        return null;
    }

    static synchronized KnownCharset get(int index) {
        if (ALL[index] == null) {
            ALL[index] = new KnownCharset(index);
        }
        return ALL[index];
    }

    static int count() {
        return NAMES.length;
    }

    public CharsetDecoder newDecoder() {
        // UTF-16 needs two bytes a char; the others one.
        float average = index >= UTF16 ? 0.5f : 1.0f;
        return new KnownDecoder(this, index, average, 1.0f);
    }

    public CharsetEncoder newEncoder() {
        switch (index) {
            case UTF8:
                // Most text is mostly ASCII; a char takes at most three bytes (a
                // supplementary character takes four for its two chars).
                return new KnownEncoder(this, index, 1.1f, 3.0f);
            case UTF16:
                // The byte-order mark may come with the first char.
                return new KnownEncoder(this, index, 2.0f, 4.0f);
            case UTF16BE:
            case UTF16LE:
                return new KnownEncoder(this, index, 2.0f, 2.0f);
            default:
                return new KnownEncoder(this, index, 1.0f, 1.0f);
        }
    }

    /** The Unicode charsets hold every charset; Latin-1 holds itself and ASCII. */
    public boolean contains(Charset other) {
        if (!(other instanceof KnownCharset)) {
            return index != LATIN1 && index != ASCII && other.name().startsWith("UTF");
        }
        int o = ((KnownCharset) other).index;
        if (index == LATIN1) {
            return o == LATIN1 || o == ASCII;
        }
        if (index == ASCII) {
            return o == ASCII;
        }
        return true;
    }
}
