package java.lang;

/**
 * An immutable sequence of UTF-16 characters. The virtual machine reads the four fields
 * directly, in this order: the first character's index in value, the length, the
 * character array (which may be shared between strings) and the cached hash code.
 */
public final class String implements java.io.Serializable, Comparable<String>, CharSequence {
    private static final long serialVersionUID = -6849794470754667710L;

    private final int offset;
    private final int count;
    private final char[] value;
    private int hash;

    public String() {
        offset = 0;
        count = 0;
        value = new char[0];
    }

    public String(char[] chars) {
        this(chars, 0, chars.length);
    }

    public String(char[] chars, int start, int length) {
        if (start < 0 || length < 0 || start > chars.length - length) {
            throw new StringIndexOutOfBoundsException();
        }
        char[] copy = new char[length];
        System.arraycopy(chars, start, copy, 0, length);
        offset = 0;
        count = length;
        value = copy;
    }

    /** Shares the given array; used only inside the class library. */
    String(int start, int length, char[] shared) {
        offset = start;
        count = length;
        value = shared;
    }

    public int length() {
        return count;
    }

    public boolean isEmpty() {
        return count == 0;
    }

    public char charAt(int index) {
        if (index < 0 || index >= count) {
            throw new StringIndexOutOfBoundsException();
        }
        return value[offset + index];
    }

    public CharSequence subSequence(int start, int end) {
        return substring(start, end);
    }

    public String substring(int start) {
        return substring(start, count);
    }

    public String substring(int start, int end) {
        if (start < 0 || end > count || start > end) {
            throw new StringIndexOutOfBoundsException();
        }
        if (start == 0 && end == count) {
            return this;
        }
        return new String(offset + start, end - start, value);
    }

    public String concat(String other) {
        if (other.count == 0) {
            return this;
        }
        char[] chars = new char[count + other.count];
        System.arraycopy(value, offset, chars, 0, count);
        System.arraycopy(other.value, other.offset, chars, count, other.count);
        return new String(0, chars.length, chars);
    }

    public boolean equals(Object other) {
        if (this == other) {
            return true;
        }
        if (!(other instanceof String)) {
            return false;
        }
        String s = (String) other;
        if (s.count != count) {
            return false;
        }
        for (int i = 0; i < count; i++) {
            if (value[offset + i] != s.value[s.offset + i]) {
                return false;
            }
        }
        return true;
    }

    public int hashCode() {
        int h = hash;
        if (h == 0) {
            for (int i = 0; i < count; i++) {
                h = 31 * h + value[offset + i];
            }
            hash = h;
        }
        return h;
    }

    public int compareTo(String other) {
        int n = Math.min(count, other.count);
        for (int i = 0; i < n; i++) {
            int d = value[offset + i] - other.value[other.offset + i];
            if (d != 0) {
                return d;
            }
        }
        return count - other.count;
    }

    public String toString() {
        return this;
    }

    public native String intern();

    public static String valueOf(Object o) {
        return o == null ? "null" : o.toString();
    }

    public static String valueOf(char[] chars) {
        return new String(chars);
    }

    public static String valueOf(boolean b) {
        return b ? "true" : "false";
    }

    public static String valueOf(char c) {
        return new String(0, 1, new char[] {c});
    }

    public static String valueOf(int i) {
        return Integer.toString(i);
    }

    public static String valueOf(long l) {
        return Long.toString(l);
    }

    public int indexOf(int c) {
        return indexOf(c, 0);
    }

    public int indexOf(int c, int from) {
        for (int i = from < 0 ? 0 : from; i < count; i++) {
            if (value[offset + i] == c) {
                return i;
            }
        }
        return -1;
    }

    public int lastIndexOf(int c) {
        for (int i = count - 1; i >= 0; i--) {
            if (value[offset + i] == c) {
                return i;
            }
        }
        return -1;
    }

    public boolean startsWith(String prefix) {
        if (prefix.count > count) {
            return false;
        }
        for (int i = 0; i < prefix.count; i++) {
            if (value[offset + i] != prefix.value[prefix.offset + i]) {
                return false;
            }
        }
        return true;
    }

    public boolean endsWith(String suffix) {
        int start = count - suffix.count;
        if (start < 0) {
            return false;
        }
        for (int i = 0; i < suffix.count; i++) {
            if (value[offset + start + i] != suffix.value[suffix.offset + i]) {
                return false;
            }
        }
        return true;
    }

    public String replace(char from, char to) {
        if (indexOf(from) < 0) {
            return this;
        }
        char[] chars = toCharArray();
        for (int i = 0; i < chars.length; i++) {
            if (chars[i] == from) {
                chars[i] = to;
            }
        }
        return new String(0, chars.length, chars);
    }

    /** The characters below 0x100 as bytes, every other one as '?'. */
    public byte[] getBytes() {
        byte[] bytes = new byte[count];
        for (int i = 0; i < count; i++) {
            char c = value[offset + i];
            bytes[i] = (byte) (c < 0x100 ? c : '?');
        }
        return bytes;
    }

    public char[] toCharArray() {
        char[] chars = new char[count];
        System.arraycopy(value, offset, chars, 0, count);
        return chars;
    }

    public void getChars(int start, int end, char[] dest, int destStart) {
        if (start < 0 || end > count || start > end) {
            throw new StringIndexOutOfBoundsException();
        }
        System.arraycopy(value, offset + start, dest, destStart, end - start);
    }

    static String toHex(int v) {
        char[] digits = new char[8];
        int pos = 8;
        do {
            digits[--pos] = "0123456789abcdef".charAt(v & 15);
            v >>>= 4;
        } while (v != 0);
        return new String(pos, 8 - pos, digits);
    }
}
