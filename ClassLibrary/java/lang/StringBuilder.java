package java.lang;

/** A growable sequence of characters for use by one thread. */
public final class StringBuilder extends AbstractStringBuilder implements java.io.Serializable {
    public StringBuilder() {
        super(16);
    }

    public StringBuilder(int capacity) {
        super(capacity);
    }

    public StringBuilder(CharSequence seq) {
        super(seq.length() + 16);
        appendRange(seq, 0, seq.length());
    }

    public StringBuilder(String s) {
        super(s.length() + 16);
        appendString(s);
    }

    public StringBuilder append(String s) {
        appendString(s);
        return this;
    }

    public StringBuilder append(Object o) {
        appendString(String.valueOf(o));
        return this;
    }

    public StringBuilder append(char c) {
        appendChar(c);
        return this;
    }

    public StringBuilder append(char[] chars) {
        appendString(new String(chars));
        return this;
    }

    public StringBuilder append(boolean b) {
        appendString(String.valueOf(b));
        return this;
    }

    public StringBuilder append(int i) {
        appendString(Integer.toString(i));
        return this;
    }

    public StringBuilder append(long l) {
        appendString(Long.toString(l));
        return this;
    }

    public StringBuilder append(float f) {
        appendString(DecimalText.ofFloat(f));
        return this;
    }

    public StringBuilder append(double d) {
        appendString(DecimalText.ofDouble(d));
        return this;
    }

    public StringBuilder append(short s) {
        appendString(Integer.toString(s));
        return this;
    }

    public StringBuilder append(byte b) {
        appendString(Integer.toString(b));
        return this;
    }

    public StringBuilder append(char[] chars, int start, int length) {
        appendString(new String(chars, start, length));
        return this;
    }

    public StringBuilder append(CharSequence s) {
        appendString(s == null ? null : s.toString());
        return this;
    }

    public StringBuilder append(StringBuffer buffer) {
        appendString(buffer == null ? null : buffer.toString());
        return this;
    }

    public int indexOf(String s) {
        return toString().indexOf(s);
    }

    public void setLength(int length) {
        setLengthTo(length);
    }

    public void setCharAt(int index, char c) {
        setCharAtTo(index, c);
    }

    public StringBuilder reverse() {
        reverseInPlace();
        return this;
    }

    public int length() {
        return count;
    }

    public char charAt(int index) {
        return super.charAt(index);
    }

    public String toString() {
        return super.toString();
    }

    public StringBuilder append(CharSequence s, int start, int end) {
        appendRange(s, start, end);
        return this;
    }

    public StringBuilder delete(int start, int end) {
        deleteRange(start, end);
        return this;
    }

    public StringBuilder deleteCharAt(int index) {
        deleteCharAtIndex(index);
        return this;
    }

    public StringBuilder replace(int start, int end, String s) {
        replaceRange(start, end, s);
        return this;
    }

    public StringBuilder insert(int offset, String s) {
        insertString(offset, s);
        return this;
    }

    public StringBuilder insert(int offset, Object o) {
        insertString(offset, String.valueOf(o));
        return this;
    }

    public StringBuilder insert(int offset, char c) {
        insertString(offset, String.valueOf(c));
        return this;
    }

    public StringBuilder insert(int offset, boolean b) {
        insertString(offset, String.valueOf(b));
        return this;
    }

    public StringBuilder insert(int offset, int i) {
        insertString(offset, Integer.toString(i));
        return this;
    }

    public StringBuilder insert(int offset, long l) {
        insertString(offset, Long.toString(l));
        return this;
    }

    public StringBuilder insert(int offset, float f) {
        insertString(offset, DecimalText.ofFloat(f));
        return this;
    }

    public StringBuilder insert(int offset, double d) {
        insertString(offset, DecimalText.ofDouble(d));
        return this;
    }

    public StringBuilder insert(int offset, char[] chars) {
        insertString(offset, new String(chars));
        return this;
    }

    public StringBuilder insert(int offset, CharSequence s) {
        insertString(offset, s == null ? null : s.toString());
        return this;
    }

    public StringBuilder insert(int offset, char[] chars, int start, int length) {
        insertString(offset, new String(chars, start, length));
        return this;
    }

    public String substring(int start) {
        return substringOf(start, count);
    }

    public String substring(int start, int end) {
        return substringOf(start, end);
    }

    public CharSequence subSequence(int start, int end) {
        return substringOf(start, end);
    }

    public void getChars(int srcBegin, int srcEnd, char[] dst, int dstBegin) {
        copyChars(srcBegin, srcEnd, dst, dstBegin);
    }

    public int indexOf(String s, int from) {
        return toString().indexOf(s, from);
    }

    public int lastIndexOf(String s) {
        return toString().lastIndexOf(s);
    }

    public int lastIndexOf(String s, int from) {
        return toString().lastIndexOf(s, from);
    }

    public StringBuilder appendCodePoint(int codePoint) {
        appendString(new String(Character.toChars(codePoint)));
        return this;
    }

    public StringBuilder insert(int offset, CharSequence s, int start, int end) {
        insertRange(offset, s, start, end);
        return this;
    }
}
