package java.nio;

/**
 * A view of a byte buffer's content as shorts in a fixed byte order: element i is
 * the 2 bytes from byteOffset + 2 * i of the byte buffer's content.
 */
class ByteBufferAsShortBuffer extends ShortBuffer {
    private final ByteBuffer bb;
    private final int byteOffset;
    private final boolean bigEndian;

    ByteBufferAsShortBuffer(ByteBuffer bb, int mark, int pos, int lim, int cap, int byteOffset, boolean bigEndian, boolean readOnly) {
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

    public ShortBuffer slice() {
        int rem = remaining();
        return new ByteBufferAsShortBuffer(bb, -1, 0, rem, rem, at(position()), bigEndian, isReadOnly);
    }

    public ShortBuffer duplicate() {
        return new ByteBufferAsShortBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, isReadOnly);
    }

    public ShortBuffer asReadOnlyBuffer() {
        return new ByteBufferAsShortBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, true);
    }

    public short get() {
        return Bits.getShort(bb, at(nextGet()), bigEndian);
    }

    public short get(int index) {
        return Bits.getShort(bb, at(checkIndex(index)), bigEndian);
    }

    public ShortBuffer put(short x) {
        checkWritable();
        Bits.putShort(bb, at(nextPut()), x, bigEndian);
        return this;
    }

    public ShortBuffer put(int index, short x) {
        checkWritable();
        Bits.putShort(bb, at(checkIndex(index)), x, bigEndian);
        return this;
    }

    /** Moves the remaining elements to the start: downwards, so no element is overwritten before it is read. */
    public ShortBuffer compact() {
        checkWritable();
        int p = position();
        int rem = remaining();
        for (int i = 0; i < rem; i++) {
            Bits.putShort(bb, at(i), Bits.getShort(bb, at(p + i), bigEndian), bigEndian);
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
}
