package java.lang;

/**
 * The growable character array behind StringBuffer and StringBuilder. The virtual
 * machine reads and writes these fields directly: value holds count characters; shared
 * says that cachedToString (the last toString result) uses value, so the next change must
 * copy it first; inited says that value has been allocated.
 */
abstract class AbstractStringBuilder implements Appendable, CharSequence {
    String cachedToString;
    int count;
    char[] value;
    boolean shared;
    boolean inited;

    AbstractStringBuilder(int capacity) {
        if (capacity < 0) {
            throw new NegativeArraySizeException();
        }
        value = new char[capacity];
        inited = true;
    }

    public int length() {
        return count;
    }

    public int capacity() {
        return inited ? value.length : 0;
    }

    public char charAt(int index) {
        if (index < 0 || index >= count) {
            throw new StringIndexOutOfBoundsException();
        }
        return value[index];
    }

    public CharSequence subSequence(int start, int end) {
        return toString().substring(start, end);
    }

    public int codePointAt(int index) {
        if (index < 0 || index >= count) {
            throw new StringIndexOutOfBoundsException();
        }
        return Character.codePointAt(value, index, count);
    }

    public int codePointBefore(int index) {
        if (index < 1 || index > count) {
            throw new StringIndexOutOfBoundsException();
        }
        return Character.codePointBefore(value, index, 0);
    }

    public int codePointCount(int begin, int end) {
        if (begin < 0 || end > count || begin > end) {
            throw new IndexOutOfBoundsException();
        }
        return Character.codePointCount(value, begin, end - begin);
    }

    public int offsetByCodePoints(int index, int codePointOffset) {
        if (index < 0 || index > count) {
            throw new IndexOutOfBoundsException();
        }
        return Character.offsetByCodePoints(value, 0, count, index, codePointOffset);
    }

    public String substring(int start) {
        return substring(start, count);
    }

    public String substring(int start, int end) {
        return substringOf(start, end);
    }

    /** Makes room for more characters and takes value back from a shared result. */
    final void ensureWritable(int needed) {
        int length = inited ? value.length : 0;
        if (needed > length || shared) {
            int size = needed > length ? Math.max(needed, length * 2 + 2) : length;
            char[] grown = new char[size];
            if (inited) {
                System.arraycopy(value, 0, grown, 0, count);
            }
            value = grown;
            inited = true;
            shared = false;
        }
        cachedToString = null;
    }

    final void appendString(String s) {
        if (s == null) {
            s = "null";
        }
        int n = s.length();
        ensureWritable(count + n);
        s.getChars(0, n, value, count);
        count += n;
    }

    final void appendChar(char c) {
        ensureWritable(count + 1);
        value[count++] = c;
    }

    final void setLengthTo(int length) {
        if (length < 0) {
            throw new StringIndexOutOfBoundsException();
        }
        ensureWritable(length);
        for (int i = count; i < length; i++) {
            value[i] = 0;
        }
        count = length;
    }

    final void setCharAtTo(int index, char c) {
        if (index < 0 || index >= count) {
            throw new StringIndexOutOfBoundsException();
        }
        ensureWritable(count);
        value[index] = c;
    }

    /** Reverses the characters; a surrogate pair stays in its order, as one character. */
    final void reverseInPlace() {
        ensureWritable(count);
        boolean pairs = false;
        for (int i = 0, j = count - 1; i < j; i++, j--) {
            char c = value[i];
            value[i] = value[j];
            value[j] = c;
        }
        for (int i = 0; i < count - 1 && !pairs; i++) {
            pairs = Character.isLowSurrogate(value[i]) && Character.isHighSurrogate(value[i + 1]);
        }
        for (int i = 0; pairs && i < count - 1; i++) {
            if (Character.isLowSurrogate(value[i]) && Character.isHighSurrogate(value[i + 1])) {
                char c = value[i];
                value[i] = value[i + 1];
                value[i + 1] = c;
                i++;
            }
        }
    }

    /** Inserts s[start, end) at offset. */
    final void insertRange(int offset, CharSequence s, int start, int end) {
        if (offset < 0 || offset > count) {
            throw new IndexOutOfBoundsException();
        }
        if (s == null) {
            s = "null";
        }
        if (start < 0 || start > end || end > s.length()) {
            throw new IndexOutOfBoundsException();
        }
        insertString(offset, s.subSequence(start, end).toString());
    }

    public void ensureCapacity(int minimum) {
        if (minimum > capacity()) {
            ensureWritable(minimum);
        }
    }

    public void trimToSize() {
        if (inited && count < value.length) {
            char[] exact = new char[count];
            System.arraycopy(value, 0, exact, 0, count);
            value = exact;
            shared = false;
        }
    }

    final void appendRange(CharSequence s, int start, int end) {
        if (s == null) {
            s = "null";
        }
        if (start < 0 || start > end || end > s.length()) {
            throw new IndexOutOfBoundsException();
        }
        ensureWritable(count + end - start);
        for (int i = start; i < end; i++) {
            value[count++] = s.charAt(i);
        }
    }

    /** Removes start to end; an end past the last character stops there. */
    final void deleteRange(int start, int end) {
        if (end > count) {
            end = count;
        }
        if (start < 0 || start > end) {
            throw new StringIndexOutOfBoundsException();
        }
        ensureWritable(count);
        System.arraycopy(value, end, value, start, count - end);
        count -= end - start;
    }

    final void deleteCharAtIndex(int index) {
        if (index < 0 || index >= count) {
            throw new StringIndexOutOfBoundsException();
        }
        deleteRange(index, index + 1);
    }

    final void insertString(int offset, String s) {
        if (offset < 0 || offset > count) {
            throw new StringIndexOutOfBoundsException();
        }
        if (s == null) {
            s = "null";
        }
        int n = s.length();
        ensureWritable(count + n);
        System.arraycopy(value, offset, value, offset + n, count - offset);
        s.getChars(0, n, value, offset);
        count += n;
    }

    /** Puts s in place of start to end; an end past the last character stops there. */
    final void replaceRange(int start, int end, String s) {
        if (start < 0 || start > count || start > end) {
            throw new StringIndexOutOfBoundsException();
        }
        if (end > count) {
            end = count;
        }
        int n = s.length();
        int newCount = count - (end - start) + n;
        ensureWritable(newCount);
        System.arraycopy(value, end, value, start + n, count - end);
        s.getChars(0, n, value, start);
        count = newCount;
    }

    final String substringOf(int start, int end) {
        if (start < 0 || end > count || start > end) {
            throw new StringIndexOutOfBoundsException();
        }
        return start == end ? "" : new String(value, start, end - start);
    }

    final void copyChars(int srcBegin, int srcEnd, char[] dst, int dstBegin) {
        if (srcBegin < 0 || srcEnd > count || srcBegin > srcEnd) {
            throw new StringIndexOutOfBoundsException();
        }
        if (dst == null) {
            throw new NullPointerException();
        }
        if (srcBegin < srcEnd) {
            System.arraycopy(value, srcBegin, dst, dstBegin, srcEnd - srcBegin);
        }
    }

    public String toString() {
        if (cachedToString == null) {
            if (!inited) {
                return "";
            }
            cachedToString = new String(value, 0, count, true);
            shared = true;
        }
        return cachedToString;
    }
}
