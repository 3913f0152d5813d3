package java.lang;

/**
 * A growable sequence of characters; every operation holds the buffer's monitor. The
 * constructors, toString, append(String) and append(char) are the VM's natives; the Java
 * bodies of the constructors are replaced by them.
 */
public final class StringBuffer extends AbstractStringBuilder implements java.io.Serializable {
    public StringBuffer() {
        super(16);
    }

    public StringBuffer(int capacity) {
        super(capacity);
    }

    public StringBuffer(CharSequence seq) {
        super(seq.length() + 16);
        appendRange(seq, 0, seq.length());
    }

    public StringBuffer(String s) {
        super(s.length() + 16);
        appendString(s);
    }

    public synchronized native StringBuffer append(String s);

    public synchronized native StringBuffer append(char c);

    public synchronized native String toString();

    public synchronized StringBuffer append(Object o) {
        return append(String.valueOf(o));
    }

    public synchronized StringBuffer append(CharSequence s) {
        return append(s == null ? null : s.toString());
    }

    public synchronized StringBuffer append(StringBuffer other) {
        return append(other == null ? null : other.toString());
    }

    public synchronized StringBuffer append(char[] chars) {
        return append(new String(chars));
    }

    public synchronized StringBuffer append(char[] chars, int start, int length) {
        return append(new String(chars, start, length));
    }

    public synchronized StringBuffer append(boolean b) {
        return append(String.valueOf(b));
    }

    public synchronized StringBuffer append(int i) {
        return append(Integer.toString(i));
    }

    public synchronized StringBuffer append(float f) {
        return append(DecimalText.ofFloat(f));
    }

    public synchronized StringBuffer append(double d) {
        return append(DecimalText.ofDouble(d));
    }

    public synchronized StringBuffer append(short s) {
        return append(Integer.toString(s));
    }

    public synchronized StringBuffer append(byte b) {
        return append(Integer.toString(b));
    }

    public synchronized StringBuffer append(long l) {
        return append(Long.toString(l));
    }

    public synchronized void setLength(int length) {
        setLengthTo(length);
    }

    public synchronized void setCharAt(int index, char c) {
        setCharAtTo(index, c);
    }

    public synchronized StringBuffer reverse() {
        reverseInPlace();
        return this;
    }

    public synchronized int length() {
        return count;
    }

    public synchronized char charAt(int index) {
        return super.charAt(index);
    }

    public synchronized int indexOf(String s) {
        return toString().indexOf(s);
    }

    public synchronized StringBuffer append(CharSequence s, int start, int end) {
        appendRange(s, start, end);
        return this;
    }

    public synchronized StringBuffer delete(int start, int end) {
        deleteRange(start, end);
        return this;
    }

    public synchronized StringBuffer deleteCharAt(int index) {
        deleteCharAtIndex(index);
        return this;
    }

    public synchronized StringBuffer replace(int start, int end, String s) {
        replaceRange(start, end, s);
        return this;
    }

    public synchronized StringBuffer insert(int offset, String s) {
        insertString(offset, s);
        return this;
    }

    public synchronized StringBuffer insert(int offset, Object o) {
        insertString(offset, String.valueOf(o));
        return this;
    }

    public synchronized StringBuffer insert(int offset, char c) {
        insertString(offset, String.valueOf(c));
        return this;
    }

    public synchronized StringBuffer insert(int offset, boolean b) {
        insertString(offset, String.valueOf(b));
        return this;
    }

    public synchronized StringBuffer insert(int offset, int i) {
        insertString(offset, Integer.toString(i));
        return this;
    }

    public synchronized StringBuffer insert(int offset, long l) {
        insertString(offset, Long.toString(l));
        return this;
    }

    public synchronized StringBuffer insert(int offset, float f) {
        insertString(offset, DecimalText.ofFloat(f));
        return this;
    }

    public synchronized StringBuffer insert(int offset, double d) {
        insertString(offset, DecimalText.ofDouble(d));
        return this;
    }

    public synchronized StringBuffer insert(int offset, char[] chars) {
        insertString(offset, new String(chars));
        return this;
    }

    public synchronized StringBuffer insert(int offset, CharSequence s) {
        insertString(offset, s == null ? null : s.toString());
        return this;
    }

    public synchronized StringBuffer insert(int offset, char[] chars, int start, int length) {
        insertString(offset, new String(chars, start, length));
        return this;
    }

    public synchronized String substring(int start) {
        return substringOf(start, count);
    }

    public synchronized String substring(int start, int end) {
        return substringOf(start, end);
    }

    public synchronized CharSequence subSequence(int start, int end) {
        return substringOf(start, end);
    }

    public synchronized void getChars(int srcBegin, int srcEnd, char[] dst, int dstBegin) {
        copyChars(srcBegin, srcEnd, dst, dstBegin);
    }

    public synchronized int indexOf(String s, int from) {
        return toString().indexOf(s, from);
    }

    public synchronized int lastIndexOf(String s) {
        return toString().lastIndexOf(s);
    }

    public synchronized int lastIndexOf(String s, int from) {
        return toString().lastIndexOf(s, from);
    }

    public synchronized void ensureCapacity(int minimum) {
        super.ensureCapacity(minimum);
    }

    public synchronized void trimToSize() {
        super.trimToSize();
    }

    public synchronized int capacity() {
        return super.capacity();
    }

    public synchronized StringBuffer appendCodePoint(int codePoint) {
        appendString(new String(Character.toChars(codePoint)));
        return this;
    }

    public synchronized StringBuffer insert(int offset, CharSequence s, int start, int end) {
        insertRange(offset, s, start, end);
        return this;
    }

    public synchronized int codePointAt(int index) {
        return super.codePointAt(index);
    }

    public synchronized int codePointBefore(int index) {
        return super.codePointBefore(index);
    }

    public synchronized int codePointCount(int begin, int end) {
        return super.codePointCount(begin, end);
    }

    public synchronized int offsetByCodePoints(int index, int codePointOffset) {
        return super.offsetByCodePoints(index, codePointOffset);
    }
}
