package java.nio;

/** A character buffer over a part of a char array, index 0 at array[start]. */
final class ArrayCharBuffer extends CharBuffer {
    private final char[] array;
    private final int start;
    private final boolean readOnly;

    ArrayCharBuffer(char[] array, int start, int capacity, boolean readOnly) {
        super(capacity);
        this.array = array;
        this.start = start;
        this.readOnly = readOnly;
    }

    public boolean isReadOnly() {
        return readOnly;
    }

    public boolean isDirect() {
        return false;
    }

    public ByteOrder order() {
        return ByteOrder.nativeOrder();
    }

    char[] backingArray() {
        return array;
    }

    int arrayStart() {
        return start;
    }

    public char get() {
        return array[start + nextGet()];
    }

    public char get(int index) {
        return array[start + check(index)];
    }

    public CharBuffer put(char c) {
        if (readOnly) {
            throw new ReadOnlyBufferException();
        }
        array[start + nextPut()] = c;
        return this;
    }

    public CharBuffer put(int index, char c) {
        if (readOnly) {
            throw new ReadOnlyBufferException();
        }
        array[start + check(index)] = c;
        return this;
    }

    public CharBuffer slice() {
        return new ArrayCharBuffer(array, start + position, remaining(), readOnly);
    }

    private CharBuffer copy(boolean readOnly) {
        ArrayCharBuffer b = new ArrayCharBuffer(array, start, capacity, readOnly);
        b.limit = limit;
        b.position = position;
        b.mark = mark;
        return b;
    }

    public CharBuffer duplicate() {
        return copy(readOnly);
    }

    public CharBuffer asReadOnlyBuffer() {
        return copy(true);
    }

    public CharBuffer compact() {
        if (readOnly) {
            throw new ReadOnlyBufferException();
        }
        int n = remaining();
        System.arraycopy(array, start + position, array, start, n);
        position = n;
        limit = capacity;
        mark = -1;
        return this;
    }

    public CharBuffer subSequence(int from, int to) {
        if (from < 0 || to > remaining() || from > to) {
            throw new IndexOutOfBoundsException();
        }
        CharBuffer b = copy(readOnly);
        b.mark = -1;
        b.limit = position + to;
        b.position = position + from;
        return b;
    }
}
