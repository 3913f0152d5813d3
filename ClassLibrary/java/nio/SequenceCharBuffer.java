package java.nio;

/** A read-only character buffer over a character sequence; offset is the sequence index of element 0. */
final class SequenceCharBuffer extends CharBuffer {
    private final CharSequence text;
    private final int start;

    SequenceCharBuffer(CharSequence text, int mark, int pos, int lim, int cap, int start) {
        super(mark, pos, lim, cap, null, 0);
        this.text = text;
        this.start = start;
        this.isReadOnly = true;
    }

    public boolean isReadOnly() {
        return true;
    }

    public boolean isDirect() {
        return false;
    }

    public ByteOrder order() {
        return ByteOrder.nativeOrder();
    }

    public char get() {
        return text.charAt(start + nextGet());
    }

    public char get(int index) {
        return text.charAt(start + checkIndex(index));
    }

    public CharBuffer put(char c) {
        throw new ReadOnlyBufferException();
    }

    public CharBuffer put(int index, char c) {
        throw new ReadOnlyBufferException();
    }

    public CharBuffer compact() {
        throw new ReadOnlyBufferException();
    }

    public CharBuffer slice() {
        int rem = remaining();
        return new SequenceCharBuffer(text, -1, 0, rem, rem, start + position());
    }

    public CharBuffer duplicate() {
        return new SequenceCharBuffer(text, markValue(), position(), limit(), capacity(), start);
    }

    public CharBuffer asReadOnlyBuffer() {
        return duplicate();
    }

    public CharBuffer subSequence(int from, int to) {
        checkSubSequence(from, to);
        int p = position();
        return new SequenceCharBuffer(text, -1, p + from, p + to, capacity(), start);
    }

    String toString(int from, int to) {
        return text.subSequence(start + from, start + to).toString();
    }
}
