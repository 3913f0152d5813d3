package java.nio;

/**
 * A view of a byte buffer's content as longs in a fixed byte order: element i is
 * the 8 bytes from byteOffset + 8 * i of the byte buffer's content.
 */
class ByteBufferAsLongBuffer extends LongBuffer {
    private final ByteBuffer bb;
    private final int byteOffset;
    private final boolean bigEndian;

    ByteBufferAsLongBuffer(ByteBuffer bb, int mark, int pos, int lim, int cap, int byteOffset, boolean bigEndian, boolean readOnly) {
        super(mark, pos, lim, cap, null, 0);
        this.bb = bb;
        this.byteOffset = byteOffset;
        this.bigEndian = bigEndian;
        this.isReadOnly = readOnly;
    }

    private int at(int index) {
        return byteOffset + (index << 3);
    }

    private void checkWritable() {
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
    }

    public LongBuffer slice() {
        int rem = remaining();
        return new ByteBufferAsLongBuffer(bb, -1, 0, rem, rem, at(position()), bigEndian, isReadOnly);
    }

    public LongBuffer duplicate() {
        return new ByteBufferAsLongBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, isReadOnly);
    }

    public LongBuffer asReadOnlyBuffer() {
        return new ByteBufferAsLongBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, true);
    }

    public long get() {
        return Bits.getLong(bb, at(nextGet()), bigEndian);
    }

    public long get(int index) {
        return Bits.getLong(bb, at(checkIndex(index)), bigEndian);
    }

    public LongBuffer put(long x) {
        checkWritable();
        Bits.putLong(bb, at(nextPut()), x, bigEndian);
        return this;
    }

    public LongBuffer put(int index, long x) {
        checkWritable();
        Bits.putLong(bb, at(checkIndex(index)), x, bigEndian);
        return this;
    }

    /** Moves the remaining elements to the start: downwards, so no element is overwritten before it is read. */
    public LongBuffer compact() {
        checkWritable();
        int p = position();
        int rem = remaining();
        for (int i = 0; i < rem; i++) {
            Bits.putLong(bb, at(i), Bits.getLong(bb, at(p + i), bigEndian), bigEndian);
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
