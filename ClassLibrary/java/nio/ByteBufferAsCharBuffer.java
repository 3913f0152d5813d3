package java.nio;

/**
 * A view of a byte buffer's content as characters in a fixed byte order: element i is
 * the 2 bytes from byteOffset + 2 * i of the byte buffer's content.
 */
class ByteBufferAsCharBuffer extends CharBuffer {
    private final ByteBuffer bb;
    private final int byteOffset;
    private final boolean bigEndian;

    ByteBufferAsCharBuffer(ByteBuffer bb, int mark, int pos, int lim, int cap, int byteOffset, boolean bigEndian, boolean readOnly) {
        super(mark, pos, lim, cap, null, 0);
        this.bb = bb;
        this.byteOffset = byteOffset;
        this.bigEndian = bigEndian;
        this.isReadOnly = readOnly;
    }

    private int at(int index) {
        return byteOffset + (index << 1);
    }

    private void checkWritable() {
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
    }

    public CharBuffer slice() {
        int rem = remaining();
        return new ByteBufferAsCharBuffer(bb, -1, 0, rem, rem, at(position()), bigEndian, isReadOnly);
    }

    public CharBuffer duplicate() {
        return new ByteBufferAsCharBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, isReadOnly);
    }

    public CharBuffer asReadOnlyBuffer() {
        return new ByteBufferAsCharBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, true);
    }

    public char get() {
        return Bits.getChar(bb, at(nextGet()), bigEndian);
    }

    public char get(int index) {
        return Bits.getChar(bb, at(checkIndex(index)), bigEndian);
    }

    public CharBuffer put(char x) {
        checkWritable();
        Bits.putChar(bb, at(nextPut()), x, bigEndian);
        return this;
    }

    public CharBuffer put(int index, char x) {
        checkWritable();
        Bits.putChar(bb, at(checkIndex(index)), x, bigEndian);
        return this;
    }

    /** Moves the remaining elements to the start: downwards, so no element is overwritten before it is read. */
    public CharBuffer compact() {
        checkWritable();
        int p = position();
        int rem = remaining();
        for (int i = 0; i < rem; i++) {
            Bits.putChar(bb, at(i), Bits.getChar(bb, at(p + i), bigEndian), bigEndian);
        }
        position = rem;
        limit = capacity();
        mark = -1;
        return this;
    }

    public boolean isDirect() {
        return bb.isDirect();
    }

    public boolean isReadOnly() {
        return isReadOnly;
    }

    public ByteOrder order() {
        return bigEndian ? ByteOrder.BIG_ENDIAN : ByteOrder.LITTLE_ENDIAN;
    }

    String toString(int start, int end) {
        char[] chars = new char[end - start];
        for (int i = start; i < end; i++) {
            chars[i - start] = get(i);
        }
        return new String(chars);
    }

    public CharBuffer subSequence(int start, int end) {
        checkSubSequence(start, end);
        int p = position();
        return new ByteBufferAsCharBuffer(bb, -1, p + start, p + end, capacity(), byteOffset, bigEndian, isReadOnly);
    }
}
