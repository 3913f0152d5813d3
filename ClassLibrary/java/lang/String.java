package java.lang;

/**
 * An immutable sequence of UTF-16 characters. The virtual machine reads the four fields
 * directly, in this order: the first character's index in value, the length, the
 * character array (which may be shared between strings) and the cached hash code. A string
 * may carry its text in the VM's own form only, with value null: everything that reads the
 * characters goes through the native methods, or calls ensureUnicode() first.
 */
public final class String implements java.io.Serializable, Comparable<String>, CharSequence {
    private static final long serialVersionUID = -6849794470754667710L;

    private final int offset;
    private final int count;
    private final char[] value;
    private int hash;

    /**
     * Orders strings as compareToIgnoreCase does. The virtual machine prepares String
     * without initialising it, so this comparator and its class are made at the first
     * active use of String by Java code, not while the virtual machine starts.
     */
    public static final java.util.Comparator<String> CASE_INSENSITIVE_ORDER = new CaseInsensitiveOrder();

    private static final class CaseInsensitiveOrder implements java.util.Comparator<String>, java.io.Serializable {
        private static final long serialVersionUID = 8575799808933029326L;

        public int compare(String a, String b) {
            return a.compareToIgnoreCase(b);
        }

        /** The one comparator again when a stream brings a copy back. */
        private Object readResolve() {
            return CASE_INSENSITIVE_ORDER;
        }
    }

    // The constructors with these descriptors are replaced by the VM's natives; their Java
    // bodies only state what the natives do.

    public String() {
        offset = 0;
        count = 0;
        value = new char[0];
    }

    public String(String original) {
        char[] chars = original.toCharArray();
        offset = 0;
        count = chars.length;
        value = chars;
    }

    String(char[] chars, int start, int length, boolean share) {
        if (start < 0 || length < 0 || start > chars.length - length) {
            throw new ArrayIndexOutOfBoundsException();
        }
        char[] target = chars;
        if (!share) {
            target = new char[length];
            System.arraycopy(chars, start, target, 0, length);
            start = 0;
        }
        offset = start;
        count = length;
        value = target;
    }

    /** The bytes decoded in the default charset (the one file.encoding names). */
    public String(byte[] bytes, int start, int length) {
        char[] chars = decodeDefault(bytes, start, length);
        this.offset = 0;
        this.count = chars.length;
        this.value = chars;
    }

    /** @deprecated each character is the high byte and one of the bytes */
    public String(byte[] bytes, int high, int start, int length) {
        if (start < 0 || length < 0 || start > bytes.length - length) {
            throw new ArrayIndexOutOfBoundsException();
        }
        char[] chars = new char[length];
        for (int i = 0; i < length; i++) {
            chars[i] = (char) (((high & 0xff) << 8) | (bytes[start + i] & 0xff));
        }
        offset = 0;
        count = length;
        value = chars;
    }

    public String(char[] chars) {
        this(chars, 0, chars.length, false);
    }

    public String(char[] chars, int start, int length) {
        this(chars, start, length, false);
    }

    public String(byte[] bytes) {
        this(bytes, 0, bytes.length);
    }

    public String(byte[] bytes, int offset, int length, java.nio.charset.Charset charset) {
        char[] chars = decodeKnown(bytes, offset, length, charset.name());
        this.offset = 0;
        this.count = chars.length;
        this.value = chars;
    }

    public String(byte[] bytes, java.nio.charset.Charset charset) {
        this(bytes, 0, bytes.length, charset);
    }

    /** file.encoding, or UTF-8 when it is not set. */
    private static String defaultCharsetName() {
        String name = System.getProperty("file.encoding");
        return name == null ? "UTF-8" : name;
    }

    private static boolean isUTF8(String name) {
        return name.equalsIgnoreCase("UTF-8") || name.equalsIgnoreCase("UTF8");
    }

    // Text that is all ASCII needs no decoder in UTF-8, which spares the readers' classes
    // for the common case.
    private static char[] decodeDefault(byte[] bytes, int offset, int length) {
        if (offset < 0 || length < 0 || offset > bytes.length - length) {
            throw new StringIndexOutOfBoundsException();
        }
        String name = defaultCharsetName();
        if (isUTF8(name)) {
            char[] chars = new char[length];
            int i = 0;
            while (i < length && bytes[offset + i] >= 0) {
                chars[i] = (char) bytes[offset + i];
                i++;
            }
            if (i == length) {
                return chars;
            }
        }
        return decodeKnown(bytes, offset, length, name);
    }

    // A charset that exists (a Charset, or the default) cannot be refused; an unknown
    // file.encoding falls back to UTF-8.
    private static char[] decodeKnown(byte[] bytes, int offset, int length, String name) {
        try {
            return decode(bytes, offset, length, name);
        } catch (java.io.UnsupportedEncodingException e) {
            try {
                return decode(bytes, offset, length, "UTF-8");
            } catch (java.io.UnsupportedEncodingException impossible) {
                throw new InternalError(impossible.toString());
            }
        }
    }

    private byte[] encodeKnown(String name) {
        try {
            return getBytes(name);
        } catch (java.io.UnsupportedEncodingException e) {
            try {
                return getBytes("UTF-8");
            } catch (java.io.UnsupportedEncodingException impossible) {
                throw new InternalError(impossible.toString());
            }
        }
    }

    public String(byte[] bytes, int high) {
        this(bytes, high, 0, bytes.length);
    }

    /** The code points codePoints[offset, offset + count) in UTF-16. */
    public String(int[] codePoints, int offset, int count) {
        if (offset < 0 || count < 0 || offset > codePoints.length - count) {
            throw new StringIndexOutOfBoundsException();
        }
        int units = count;
        for (int i = offset; i < offset + count; i++) {
            int c = codePoints[i];
            if (!Character.isValidCodePoint(c)) {
                throw new IllegalArgumentException(Integer.toString(c));
            }
            if (c >= Character.MIN_SUPPLEMENTARY_CODE_POINT) {
                units++;
            }
        }
        char[] chars = new char[units];
        int at = 0;
        for (int i = offset; i < offset + count; i++) {
            at += Character.toChars(codePoints[i], chars, at);
        }
        this.offset = 0;
        this.count = units;
        this.value = chars;
    }

    /** The bytes decoded in the named encoding (the ones InputStreamReader knows). */
    public String(byte[] bytes, int offset, int length, String charsetName)
            throws java.io.UnsupportedEncodingException {
        char[] chars = decode(bytes, offset, length, charsetName);
        this.offset = 0;
        this.count = chars.length;
        this.value = chars;
    }

    public String(byte[] bytes, String charsetName) throws java.io.UnsupportedEncodingException {
        this(bytes, 0, bytes.length, charsetName);
    }

    private static char[] decode(byte[] bytes, int offset, int length, String charsetName)
            throws java.io.UnsupportedEncodingException {
        if (charsetName == null) {
            throw new NullPointerException("charsetName");
        }
        if (offset < 0 || length < 0 || offset > bytes.length - length) {
            throw new StringIndexOutOfBoundsException();
        }
        java.io.Reader reader = new java.io.InputStreamReader(
                new java.io.ByteArrayInputStream(bytes, offset, length), charsetName);
        char[] chars = new char[length + 2];
        int n = 0;
        try {
            int got;
            while ((got = reader.read(chars, n, chars.length - n)) > 0) {
                n += got;
                if (n == chars.length) {
                    char[] grown = new char[chars.length * 2];
                    System.arraycopy(chars, 0, grown, 0, n);
                    chars = grown;
                }
            }
        } catch (java.io.IOException e) {
            // Bytes in memory do not fail to read.
            throw new InternalError(e.toString());
        }
        char[] exact = new char[n];
        System.arraycopy(chars, 0, exact, 0, n);
        return exact;
    }

    public String(StringBuffer buffer) {
        this(buffer.toString());
    }

    public String(StringBuilder builder) {
        this(builder.toString());
    }

    public int length() {
        return count;
    }

    public boolean isEmpty() {
        return count == 0;
    }

    public char charAt(int index) {
        return charAtNative(index);
    }

    private native char charAtNative(int index);

    public native int hashCode();

    public native void getChars(int srcBegin, int srcEnd, char[] dst, int dstBegin);

    /** @deprecated the low byte of each character */
    public native void getBytes(int srcBegin, int srcEnd, byte[] dst, int dstBegin);

    /** The characters in the default charset (the one file.encoding names). */
    public byte[] getBytes() {
        return encodeKnown(defaultCharsetName());
    }

    public byte[] getBytes(java.nio.charset.Charset charset) {
        return encodeKnown(charset.name());
    }

    /** The characters in the named encoding (the ones OutputStreamWriter knows). */
    public byte[] getBytes(String charsetName) throws java.io.UnsupportedEncodingException {
        if (charsetName == null) {
            throw new NullPointerException();
        }
        java.io.ByteArrayOutputStream bytes = new java.io.ByteArrayOutputStream(count);
        java.io.OutputStreamWriter writer = new java.io.OutputStreamWriter(bytes, charsetName);
        try {
            writer.write(this);
            writer.close();
        } catch (java.io.IOException e) {
            // A stream in memory does not fail.
            throw new InternalError(e.toString());
        }
        return bytes.toByteArray();
    }

    public native boolean equals(Object other);

    public native boolean equalsIgnoreCase(String other);

    public native int compareTo(String other);

    public native int compareToIgnoreCase(String other);

    public native boolean regionMatches(boolean ignoreCase, int toffset, String other, int ooffset, int len);

    public native boolean regionMatches(int toffset, String other, int ooffset, int len);

    public native boolean startsWith(String prefix, int toffset);

    public boolean startsWith(String prefix) {
        return startsWith(prefix, 0);
    }

    public boolean endsWith(String suffix) {
        return startsWith(suffix, count - suffix.count);
    }

    public boolean contentEquals(StringBuffer buffer) {
        return equals(buffer.toString());
    }

    public boolean contentEquals(CharSequence s) {
        if (s.length() != count) {
            return false;
        }
        for (int i = 0; i < count; i++) {
            if (s.charAt(i) != charAt(i)) {
                return false;
            }
        }
        return true;
    }

    public int codePointAt(int index) {
        if (index < 0 || index >= count) {
            throw new StringIndexOutOfBoundsException();
        }
        return Character.codePointAt(this, index);
    }

    public int codePointBefore(int index) {
        if (index < 1 || index > count) {
            throw new StringIndexOutOfBoundsException();
        }
        return Character.codePointBefore(this, index);
    }

    public int codePointCount(int begin, int end) {
        return Character.codePointCount(this, begin, end);
    }

    public int offsetByCodePoints(int index, int codePointOffset) {
        return Character.offsetByCodePoints(this, index, codePointOffset);
    }

    public boolean contains(CharSequence s) {
        return indexOf(s.toString()) >= 0;
    }

    public int indexOf(int c) {
        return indexOf(c, 0);
    }

    public native int indexOf(int c, int fromIndex);

    public native int lastIndexOf(int c, int fromIndex);

    public native int lastIndexOf(int c);

    public int indexOf(String str) {
        return indexOf(str, 0);
    }

    public native int indexOf(String str, int fromIndex);

    public native int lastIndexOf(String str, int fromIndex);

    public native int lastIndexOf(String str);

    static native int indexOf(char[] source, int sourceOffset, int sourceCount,
            char[] target, int targetOffset, int targetCount, int fromIndex);

    static native int lastIndexOf(char[] source, int sourceOffset, int sourceCount,
            char[] target, int targetOffset, int targetCount, int fromIndex);

    public native char[] toCharArray();

    public CharSequence subSequence(int start, int end) {
        return substring(start, end);
    }

    public String substring(int start) {
        return substring(start, count);
    }

    public native String substring(int start, int end);

    public native String concat(String other);

    public native String replace(char from, char to);

    public String replace(CharSequence target, CharSequence replacement) {
        String t = target.toString();
        String r = replacement.toString();
        int at = indexOf(t);
        if (at < 0) {
            return this;
        }
        StringBuilder out = new StringBuilder(count);
        int from = 0;
        while (at >= 0) {
            out.append(substring(from, at)).append(r);
            from = at + t.count;
            if (t.count == 0) {
                if (from < count) {
                    out.append(charAt(from));
                }
                from++;
                if (from > count) {
                    return out.toString();
                }
            }
            at = indexOf(t, from);
        }
        return out.append(substring(from)).toString();
    }

    public boolean matches(String regex) {
        return java.util.regex.Pattern.matches(regex, this);
    }

    public String replaceFirst(String regex, String replacement) {
        return java.util.regex.Pattern.compile(regex).matcher(this).replaceFirst(replacement);
    }

    public String replaceAll(String regex, String replacement) {
        return java.util.regex.Pattern.compile(regex).matcher(this).replaceAll(replacement);
    }

    public String[] split(String regex) {
        return split(regex, 0);
    }

    /**
     * Splits around the matches of a regular expression, as Pattern.split does. An
     * expression that stands for fixed text (no operators, backslash escapes of
     * punctuation) is searched for directly, without the regular-expression classes.
     */
    public String[] split(String regex, int limit) {
        String separator = literalOf(regex);
        if (separator == null) {
            return java.util.regex.Pattern.compile(regex).split(this, limit);
        }
        java.util.ArrayList<String> parts = new java.util.ArrayList<String>();
        int from = 0;
        int at = indexOf(separator);
        while (at >= 0 && (limit <= 0 || parts.size() < limit - 1)) {
            parts.add(substring(from, at));
            from = at + separator.count;
            at = indexOf(separator, from);
        }
        if (from == 0 && parts.isEmpty()) {
            return new String[] {this};
        }
        parts.add(substring(from));
        int size = parts.size();
        if (limit == 0) {
            while (size > 0 && parts.get(size - 1).count == 0) {
                size--;
            }
        }
        String[] result = new String[size];
        for (int i = 0; i < size; i++) {
            result[i] = parts.get(i);
        }
        return result;
    }

    /** The fixed, non-empty text a regular expression without operators matches, or null. */
    private static String literalOf(String regex) {
        StringBuilder text = new StringBuilder(regex.count);
        for (int i = 0; i < regex.count; i++) {
            char c = regex.charAt(i);
            if (c == '\\' && i + 1 < regex.count) {
                char next = regex.charAt(++i);
                if (next >= 128 || Character.isLetterOrDigit(next)) {
                    return null;
                }
                text.append(next);
            } else if (".$|()[]{}^?*+\\".indexOf(c) >= 0 || Character.isHighSurrogate(c)) {
                return null;
            } else {
                text.append(c);
            }
        }
        return text.length() == 0 ? null : text.toString();
    }

    public native String trim();

    public native String intern();

    public String toUpperCase() {
        return toUpperCaseNative(null);
    }

    public String toLowerCase() {
        return toLowerCaseNative(null);
    }

    /** Upper case by the rules of the locale's language. */
    public String toUpperCase(java.util.Locale locale) {
        return toUpperCaseNative(locale.getLanguage());
    }

    /** Lower case by the rules of the locale's language. */
    public String toLowerCase(java.util.Locale locale) {
        return toLowerCaseNative(locale.getLanguage());
    }

    /** Upper case; the language "tr" turns 'i' into a dotted capital I. */
    private native String toUpperCaseNative(String language);

    /** Lower case; the language "tr" turns 'I' into a dotless small i. */
    private native String toLowerCaseNative(String language);

    /** Gives the string its char[] form (value), when it has only the VM's form. */
    native void ensureUnicode();

    public String toString() {
        return this;
    }

    public static String valueOf(Object o) {
        return o == null ? "null" : o.toString();
    }

    public static String valueOf(char[] chars) {
        return new String(chars);
    }

    public static String valueOf(char[] chars, int start, int length) {
        return new String(chars, start, length);
    }

    public static String copyValueOf(char[] chars) {
        return new String(chars);
    }

    public static String copyValueOf(char[] chars, int start, int length) {
        return new String(chars, start, length);
    }

    public static String valueOf(boolean b) {
        return b ? "true" : "false";
    }

    public static String valueOf(char c) {
        return new String(new char[] {c}, 0, 1, true);
    }

    public static String valueOf(int i) {
        return Integer.toString(i);
    }

    public static String valueOf(float f) {
        return DecimalText.ofFloat(f);
    }

    public static String valueOf(double d) {
        return DecimalText.ofDouble(d);
    }

    public static String valueOf(long l) {
        return Long.toString(l);
    }

    /** The text of a java.util.Formatter format in the default locale. */
    @SuppressWarnings("resource")
    public static String format(String format, Object... args) {
        return new java.util.Formatter().format(format, args).toString();
    }

    /** The text of a java.util.Formatter format in the locale l (none if null). */
    @SuppressWarnings("resource")
    public static String format(java.util.Locale l, String format, Object... args) {
        return new java.util.Formatter(l).format(format, args).toString();
    }

    static String toHex(int v) {
        char[] digits = new char[8];
        int pos = 8;
        do {
            digits[--pos] = "0123456789abcdef".charAt(v & 15);
            v >>>= 4;
        } while (v != 0);
        return new String(digits, pos, 8 - pos, true);
    }
}
