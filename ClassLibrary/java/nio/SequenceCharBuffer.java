package java.nio;

/** A read-only character buffer over a character sequence, index 0 at its start. */
final class SequenceCharBuffer extends CharBuffer {
    private final CharSequence text;
    private final int start;

    SequenceCharBuffer(CharSequence text, int start, int capacity) {
        super(capacity);
        this.text = text;
        this.start = start;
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
        return text.charAt(start + check(index));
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
        return new SequenceCharBuffer(text, start + position, remaining());
    }

    public CharBuffer duplicate() {
        SequenceCharBuffer b = new SequenceCharBuffer(text, start, capacity);
        b.limit = limit;
        b.position = position;
        b.mark = mark;
        return b;
    }

    public CharBuffer asReadOnlyBuffer() {
        return duplicate();
    }

    public CharBuffer subSequence(int from, int to) {
        if (from < 0 || to > remaining() || from > to) {
            throw new IndexOutOfBoundsException();
        }
        CharBuffer b = duplicate();
        b.mark = -1;
        b.limit = position + to;
        b.position = position + from;
        return b;
    }

    public String toString() {
        return text.subSequence(start + position, start + limit).toString();
    }
}
