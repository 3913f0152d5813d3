package java.lang;

/** A growable sequence of characters; every operation holds the buffer's monitor. */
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

    public synchronized StringBuffer append(String s) {
        appendString(s);
        return this;
    }

    public synchronized StringBuffer append(Object o) {
        appendString(String.valueOf(o));
        return this;
    }

    public synchronized StringBuffer append(char c) {
        appendChar(c);
        return this;
    }

    public synchronized StringBuffer append(char[] chars) {
        appendString(new String(chars));
        return this;
    }

    public synchronized StringBuffer append(boolean b) {
        appendString(String.valueOf(b));
        return this;
    }

    public synchronized StringBuffer append(int i) {
        appendString(Integer.toString(i));
        return this;
    }

    public synchronized StringBuffer append(long l) {
        appendString(Long.toString(l));
        return this;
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

    public synchronized String toString() {
        return super.toString();
    }
}
