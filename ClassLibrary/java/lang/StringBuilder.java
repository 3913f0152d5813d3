package java.lang;

/** A growable sequence of characters for use by one thread. */
public final class StringBuilder extends AbstractStringBuilder implements java.io.Serializable {
    public StringBuilder() {
        super(16);
    }

    public StringBuilder(int capacity) {
        super(capacity);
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
}
