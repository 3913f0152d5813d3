package java.nio;

/**
 * A view of a byte buffer's content as floats in a fixed byte order: element i is
 * the 4 bytes from byteOffset + 4 * i of the byte buffer's content.
 */
class ByteBufferAsFloatBuffer extends FloatBuffer {
    private final ByteBuffer bb;
    private final int byteOffset;
    private final boolean bigEndian;

    ByteBufferAsFloatBuffer(ByteBuffer bb, int mark, int pos, int lim, int cap, int byteOffset, boolean bigEndian, boolean readOnly) {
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

    public FloatBuffer slice() {
        int rem = remaining();
        return new ByteBufferAsFloatBuffer(bb, -1, 0, rem, rem, at(position()), bigEndian, isReadOnly);
    }

    public FloatBuffer duplicate() {
        return new ByteBufferAsFloatBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, isReadOnly);
    }

    public FloatBuffer asReadOnlyBuffer() {
        return new ByteBufferAsFloatBuffer(bb, markValue(), position(), limit(), capacity(), byteOffset, bigEndian, true);
    }

    public float get() {
        return Bits.getFloat(bb, at(nextGet()), bigEndian);
    }

    public float get(int index) {
        return Bits.getFloat(bb, at(checkIndex(index)), bigEndian);
    }

    public FloatBuffer put(float x) {
        checkWritable();
        Bits.putFloat(bb, at(nextPut()), x, bigEndian);
        return this;
    }

    public FloatBuffer put(int index, float x) {
        checkWritable();
        Bits.putFloat(bb, at(checkIndex(index)), x, bigEndian);
        return this;
    }

    /** Moves the remaining elements to the start: downwards, so no element is overwritten before it is read. */
    public FloatBuffer compact() {
        checkWritable();
        int p = position();
        int rem = remaining();
        for (int i = 0; i < rem; i++) {
            Bits.putFloat(bb, at(i), Bits.getFloat(bb, at(p + i), bigEndian), bigEndian);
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
