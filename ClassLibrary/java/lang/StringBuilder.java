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
}
