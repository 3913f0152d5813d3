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

    public StringBuffer(String s) {
        super(s.length() + 16);
        appendString(s);
    }

    public synchronized native StringBuffer append(String s);

    public synchronized native StringBuffer append(char c);

    public synchronized native String toString();

    public synchronized String substring(int start) {
        return super.substring(start);
    }

    public synchronized String substring(int start, int end) {
        return super.substring(start, end);
    }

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
}
