package java.nio;

/**
 * A view of a byte buffer's content as ints in a fixed byte order: element i is
 * the 4 bytes from byteOffset + 4 * i of the byte buffer's content.
 */
class ByteBufferAsIntBuffer extends IntBuffer {
    private final ByteBuffer bb;
    private final int byteOffset;
    private final boolean bigEndian;

    ByteBufferAsIntBuffer(ByteBuffer bb, int mark, int pos, int lim, int cap, int byteOffset, boolean bigEndian, boolean readOnly) {
        super(mark, pos, lim, cap, null, 0);
        this.bb = bb;
        this.byteOffset = byteOffset;
        this.bigEndian = bigEndian;
        this.isReadOnly = readOnly;
    }

    private int at(int index) {
        return byteOffset + (index << 2);
    }

    private void checkWritable() {
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
    }

    public IntBuffer slice() {
        int rem = remaining();
        return new ByteBufferAsIntBuffer(bb, -1, 0, rem, rem, at(position()), bigEndian, isReadOnly);
    }

    public IntBuffer duplicate() {
        return new ByteBufferAsIntBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, isReadOnly);
    }

    public IntBuffer asReadOnlyBuffer() {
        return new ByteBufferAsIntBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, true);
    }

    public int get() {
        return Bits.getInt(bb, at(nextGet()), bigEndian);
    }

    public int get(int index) {
        return Bits.getInt(bb, at(checkIndex(index)), bigEndian);
    }

    public IntBuffer put(int x) {
        checkWritable();
        Bits.putInt(bb, at(nextPut()), x, bigEndian);
        return this;
    }

    public IntBuffer put(int index, int x) {
        checkWritable();
        Bits.putInt(bb, at(checkIndex(index)), x, bigEndian);
        return this;
    }

    /** Moves the remaining elements to the start: downwards, so no element is overwritten before it is read. */
    public IntBuffer compact() {
        checkWritable();
        int p = position();
        int rem = remaining();
        for (int i = 0; i < rem; i++) {
            Bits.putInt(bb, at(i), Bits.getInt(bb, at(p + i), bigEndian), bigEndian);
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
