package java.nio.charset;

import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.util.Collections;
import java.util.HashSet;
import java.util.Locale;
import java.util.Set;
import java.util.SortedMap;
import java.util.TreeMap;

/**
 * A named mapping between characters and bytes. The class library knows UTF-8,
 * ISO-8859-1, US-ASCII, UTF-16, UTF-16BE and UTF-16LE; the readers, writers and strings
 * take a charset wherever they take a charset name, and each charset makes encoders and
 * decoders for coding buffers.
 */
public abstract class Charset implements Comparable<Charset> {
    private final String name;
    private final String[] aliases;
    private Set<String> aliasSet;

    protected Charset(String canonicalName, String[] aliases) {
        checkName(canonicalName);
        String[] copy = aliases == null ? new String[0] : (String[]) aliases.clone();
        for (int i = 0; i < copy.length; i++) {
            checkName(copy[i]);
        }
        this.name = canonicalName;
        this.aliases = copy;
    }

    // A name starts with a letter or digit and goes on with letters, digits and - + : _ .
    private static void checkName(String name) {
        int n = name.length();
        if (n == 0) {
            throw new IllegalCharsetNameException(name);
        }
        for (int i = 0; i < n; i++) {
            char c = name.charAt(i);
            boolean ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                    || (i > 0 && (c == '-' || c == '+' || c == ':' || c == '_' || c == '.'));
            if (!ok) {
                throw new IllegalCharsetNameException(name);
            }
        }
    }

    private static Charset find(String charsetName) {
        if (charsetName == null) {
            throw new IllegalArgumentException("Null charset name");
        }
        checkName(charsetName);
        return KnownCharset.lookup(charsetName);
    }

    public static boolean isSupported(String charsetName) {
        return find(charsetName) != null;
    }

    public static Charset forName(String charsetName) {
        Charset charset = find(charsetName);
        if (charset == null) {
            throw new UnsupportedCharsetException(charsetName);
        }
        return charset;
    }

    /** Every charset by canonical name, in the order of the names with letter case ignored. */
    public static SortedMap<String, Charset> availableCharsets() {
        TreeMap<String, Charset> map = new TreeMap<String, Charset>(String.CASE_INSENSITIVE_ORDER);
        for (int i = 0; i < KnownCharset.count(); i++) {
            Charset charset = KnownCharset.get(i);
            map.put(charset.name(), charset);
        }
        return Collections.unmodifiableSortedMap(map);
    }

    private static Charset defaultCharset;

    /** The charset file.encoding names; UTF-8 when it names none that is known. */
    public static synchronized Charset defaultCharset() {
        if (defaultCharset == null) {
            String name = System.getProperty("file.encoding");
            Charset charset = null;
            try {
                charset = name == null ? null : find(name);
            } catch (IllegalCharsetNameException e) {
                charset = null;
            }
            defaultCharset = charset != null ? charset : KnownCharset.get(0);
        }
        return defaultCharset;
    }

    public final String name() {
        return name;
    }

    public final synchronized Set<String> aliases() {
        if (aliasSet == null) {
            Set<String> set = new HashSet<String>();
            for (int i = 0; i < aliases.length; i++) {
                set.add(aliases[i]);
            }
            aliasSet = Collections.unmodifiableSet(set);
        }
        return aliasSet;
    }

    public String displayName() {
        return name;
    }

    public String displayName(Locale locale) {
        return name;
    }

    public final boolean isRegistered() {
        return !name.startsWith("X-") && !name.startsWith("x-");
    }

    public abstract boolean contains(Charset other);

    public abstract CharsetDecoder newDecoder();

    public abstract CharsetEncoder newEncoder();

    /** The chars of the bytes, with malformed and unmappable input replaced. */
    public final CharBuffer decode(ByteBuffer bb) {
        try {
            return newDecoder().onMalformedInput(CodingErrorAction.REPLACE)
                    .onUnmappableCharacter(CodingErrorAction.REPLACE).decode(bb);
        } catch (CharacterCodingException e) {
            // Replacing coders report nothing.
            throw new Error(e);
        }
    }

    /** The bytes of the chars, with malformed and unmappable input replaced. */
    public final ByteBuffer encode(CharBuffer cb) {
        try {
            return newEncoder().onMalformedInput(CodingErrorAction.REPLACE)
                    .onUnmappableCharacter(CodingErrorAction.REPLACE).encode(cb);
        } catch (CharacterCodingException e) {
            throw new Error(e);
        }
    }

    public final ByteBuffer encode(String str) {
        return encode(CharBuffer.wrap(str));
    }

    public boolean canEncode() {
        return true;
    }

    public final int compareTo(Charset other) {
        return name.compareToIgnoreCase(other.name);
    }

    public final int hashCode() {
        return name.hashCode();
    }

    public final boolean equals(Object other) {
        return this == other || (other instanceof Charset && name.equals(((Charset) other).name));
    }

    public final String toString() {
        return name;
    }
}
