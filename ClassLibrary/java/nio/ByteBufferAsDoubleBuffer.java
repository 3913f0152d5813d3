package java.nio;

/**
 * A view of a byte buffer's content as doubles in a fixed byte order: element i is
 * the 8 bytes from byteOffset + 8 * i of the byte buffer's content.
 */
class ByteBufferAsDoubleBuffer extends DoubleBuffer {
    private final ByteBuffer bb;
    private final int byteOffset;
    private final boolean bigEndian;

    ByteBufferAsDoubleBuffer(ByteBuffer bb, int mark, int pos, int lim, int cap, int byteOffset, boolean bigEndian, boolean readOnly) {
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

    public DoubleBuffer slice() {
        int rem = remaining();
        return new ByteBufferAsDoubleBuffer(bb, -1, 0, rem, rem, at(position()), bigEndian, isReadOnly);
    }

    public DoubleBuffer duplicate() {
        return new ByteBufferAsDoubleBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, isReadOnly);
    }

    public DoubleBuffer asReadOnlyBuffer() {
        return new ByteBufferAsDoubleBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, true);
    }

    public double get() {
        return Bits.getDouble(bb, at(nextGet()), bigEndian);
    }

    public double get(int index) {
        return Bits.getDouble(bb, at(checkIndex(index)), bigEndian);
    }

    public DoubleBuffer put(double x) {
        checkWritable();
        Bits.putDouble(bb, at(nextPut()), x, bigEndian);
        return this;
    }

    public DoubleBuffer put(int index, double x) {
        checkWritable();
        Bits.putDouble(bb, at(checkIndex(index)), x, bigEndian);
        return this;
    }

    /** Moves the remaining elements to the start: downwards, so no element is overwritten before it is read. */
    public DoubleBuffer compact() {
        checkWritable();
        int p = position();
        int rem = remaining();
        for (int i = 0; i < rem; i++) {
            Bits.putDouble(bb, at(i), Bits.getDouble(bb, at(p + i), bigEndian), bigEndian);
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
