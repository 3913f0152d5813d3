package java.nio;

/**
 * A buffer of bytes: over a byte array in the heap (allocate, wrap) or over memory
 * outside the heap (allocateDirect). Multi-byte values are read and written in the
 * buffer's byte order, big-endian unless order(ByteOrder) changes it; the views as
 * buffers of other types share the content and keep the order they were made with.
 */
public abstract class ByteBuffer extends Buffer implements Comparable<ByteBuffer> {
    /** The backing array and the array index of byte 0; null for a direct buffer. */
    final byte[] hb;
    final int offset;
    boolean isReadOnly;
    boolean bigEndian = true;

    ByteBuffer(int mark, int pos, int lim, int cap, byte[] hb, int offset) {
        super(mark, pos, lim, cap);
        this.hb = hb;
        this.offset = offset;
    }

    /** A buffer over new memory outside the heap, zeroed. */
    public static ByteBuffer allocateDirect(int capacity) {
        return DirectByteBuffer.allocateZeroed(capacity);
    }

    public static ByteBuffer allocate(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        return new HeapByteBuffer(new byte[capacity], -1, 0, capacity, capacity, 0, false);
    }

    /** A buffer over the whole array, positioned at offset with its limit at offset + length. */
    public static ByteBuffer wrap(byte[] array, int offset, int length) {
        checkBounds(offset, length, array.length);
        return new HeapByteBuffer(array, -1, offset, offset + length, array.length, 0, false);
    }

    public static ByteBuffer wrap(byte[] array) {
        return wrap(array, 0, array.length);
    }

    /** The byte at the absolute index of the content, without checks. */
    abstract byte byteAt(int i);

    abstract void setByteAt(int i, byte b);

    final void checkWritable() {
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
    }

    /** The remaining bytes as a new buffer, big-endian. */
    public abstract ByteBuffer slice();

    public abstract ByteBuffer duplicate();

    public abstract ByteBuffer asReadOnlyBuffer();

    public byte get() {
        return byteAt(nextGet());
    }

    public ByteBuffer put(byte b) {
        checkWritable();
        setByteAt(nextPut(), b);
        return this;
    }

    public byte get(int index) {
        return byteAt(checkIndex(index));
    }

    public ByteBuffer put(int index, byte b) {
        checkWritable();
        setByteAt(checkIndex(index), b);
        return this;
    }

    public abstract ByteBuffer compact();

    public abstract boolean isDirect();

    public boolean isReadOnly() {
        return isReadOnly;
    }

    public ByteBuffer get(byte[] dst, int offset, int length) {
        checkBounds(offset, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        for (int i = 0; i < length; i++) {
            dst[offset + i] = get();
        }
        return this;
    }

    public ByteBuffer get(byte[] dst) {
        return get(dst, 0, dst.length);
    }

    /**
     * The remaining bytes of src, as if copied through a temporary array: buffers that
     * share their content may overlap.
     */
    public ByteBuffer put(ByteBuffer src) {
        if (src == this) {
            throw new IllegalArgumentException();
        }
        checkWritable();
        int n = src.remaining();
        if (n > remaining()) {
            throw new BufferOverflowException();
        }
        byte[] copy = new byte[n];
        src.get(copy, 0, n);
        return put(copy, 0, n);
    }

    public ByteBuffer put(byte[] src, int offset, int length) {
        checkBounds(offset, length, src.length);
        checkWritable();
        if (length > remaining()) {
            throw new BufferOverflowException();
        }
        for (int i = 0; i < length; i++) {
            put(src[offset + i]);
        }
        return this;
    }

    public final ByteBuffer put(byte[] src) {
        return put(src, 0, src.length);
    }

    public final boolean hasArray() {
        return hb != null && !isReadOnly;
    }

    /** The backing array: ReadOnlyBufferException when read-only, UnsupportedOperationException without one. */
    public final byte[] array() {
        if (hb == null) {
            throw new UnsupportedOperationException();
        }
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
        return hb;
    }

    public final int arrayOffset() {
        if (hb == null) {
            throw new UnsupportedOperationException();
        }
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
        return offset;
    }

    public final ByteOrder order() {
        return bigEndian ? ByteOrder.BIG_ENDIAN : ByteOrder.LITTLE_ENDIAN;
    }

    public final ByteBuffer order(ByteOrder bo) {
        bigEndian = bo == ByteOrder.BIG_ENDIAN;
        return this;
    }

    public char getChar() {
        return Bits.getChar(this, nextGet(2), bigEndian);
    }

    public ByteBuffer putChar(char value) {
        checkWritable();
        Bits.putChar(this, nextPut(2), value, bigEndian);
        return this;
    }

    public char getChar(int index) {
        return Bits.getChar(this, checkIndex(index, 2), bigEndian);
    }

    public ByteBuffer putChar(int index, char value) {
        checkWritable();
        Bits.putChar(this, checkIndex(index, 2), value, bigEndian);
        return this;
    }

    public short getShort() {
        return Bits.getShort(this, nextGet(2), bigEndian);
    }

    public ByteBuffer putShort(short value) {
        checkWritable();
        Bits.putShort(this, nextPut(2), value, bigEndian);
        return this;
    }

    public short getShort(int index) {
        return Bits.getShort(this, checkIndex(index, 2), bigEndian);
    }

    public ByteBuffer putShort(int index, short value) {
        checkWritable();
        Bits.putShort(this, checkIndex(index, 2), value, bigEndian);
        return this;
    }

    public int getInt() {
        return Bits.getInt(this, nextGet(4), bigEndian);
    }

    public ByteBuffer putInt(int value) {
        checkWritable();
        Bits.putInt(this, nextPut(4), value, bigEndian);
        return this;
    }

    public int getInt(int index) {
        return Bits.getInt(this, checkIndex(index, 4), bigEndian);
    }

    public ByteBuffer putInt(int index, int value) {
        checkWritable();
        Bits.putInt(this, checkIndex(index, 4), value, bigEndian);
        return this;
    }

    public long getLong() {
        return Bits.getLong(this, nextGet(8), bigEndian);
    }

    public ByteBuffer putLong(long value) {
        checkWritable();
        Bits.putLong(this, nextPut(8), value, bigEndian);
        return this;
    }

    public long getLong(int index) {
        return Bits.getLong(this, checkIndex(index, 8), bigEndian);
    }

    public ByteBuffer putLong(int index, long value) {
        checkWritable();
        Bits.putLong(this, checkIndex(index, 8), value, bigEndian);
        return this;
    }

    public float getFloat() {
        return Bits.getFloat(this, nextGet(4), bigEndian);
    }

    public ByteBuffer putFloat(float value) {
        checkWritable();
        Bits.putFloat(this, nextPut(4), value, bigEndian);
        return this;
    }

    public float getFloat(int index) {
        return Bits.getFloat(this, checkIndex(index, 4), bigEndian);
    }

    public ByteBuffer putFloat(int index, float value) {
        checkWritable();
        Bits.putFloat(this, checkIndex(index, 4), value, bigEndian);
        return this;
    }

    public double getDouble() {
        return Bits.getDouble(this, nextGet(8), bigEndian);
    }

    public ByteBuffer putDouble(double value) {
        checkWritable();
        Bits.putDouble(this, nextPut(8), value, bigEndian);
        return this;
    }

    public double getDouble(int index) {
        return Bits.getDouble(this, checkIndex(index, 8), bigEndian);
    }

    public ByteBuffer putDouble(int index, double value) {
        checkWritable();
        Bits.putDouble(this, checkIndex(index, 8), value, bigEndian);
        return this;
    }

    /** A view of the remaining bytes as chars in this buffer's byte order. */
    public CharBuffer asCharBuffer() {
        int n = remaining() / 2;
        return new ByteBufferAsCharBuffer(this, -1, 0, n, n, position(), bigEndian, isReadOnly());
    }

    /** A view of the remaining bytes as shorts in this buffer's byte order. */
    public ShortBuffer asShortBuffer() {
        int n = remaining() / 2;
        return new ByteBufferAsShortBuffer(this, -1, 0, n, n, position(), bigEndian, isReadOnly());
    }

    /** A view of the remaining bytes as ints in this buffer's byte order. */
    public IntBuffer asIntBuffer() {
        int n = remaining() / 4;
        return new ByteBufferAsIntBuffer(this, -1, 0, n, n, position(), bigEndian, isReadOnly());
    }

    /** A view of the remaining bytes as longs in this buffer's byte order. */
    public LongBuffer asLongBuffer() {
        int n = remaining() / 8;
        return new ByteBufferAsLongBuffer(this, -1, 0, n, n, position(), bigEndian, isReadOnly());
    }

    /** A view of the remaining bytes as floats in this buffer's byte order. */
    public FloatBuffer asFloatBuffer() {
        int n = remaining() / 4;
        return new ByteBufferAsFloatBuffer(this, -1, 0, n, n, position(), bigEndian, isReadOnly());
    }

    /** A view of the remaining bytes as doubles in this buffer's byte order. */
    public DoubleBuffer asDoubleBuffer() {
        int n = remaining() / 8;
        return new ByteBufferAsDoubleBuffer(this, -1, 0, n, n, position(), bigEndian, isReadOnly());
    }

    /** The buffer's kind, position, limit and capacity. */
    public String toString() {
        return getClass().getName() + "[pos=" + position() + " lim=" + limit() + " cap=" + capacity() + "]";
    }

    /** Depends only on the remaining bytes. */
    public int hashCode() {
        int h = 1;
        int p = position();
        for (int i = limit() - 1; i >= p; i--) {
            h = 31 * h + get(i);
        }
        return h;
    }

    /** Equal when both are byte buffers with the same remaining bytes. */
    public boolean equals(Object ob) {
        if (this == ob) {
            return true;
        }
        if (!(ob instanceof ByteBuffer)) {
            return false;
        }
        ByteBuffer that = (ByteBuffer) ob;
        if (this.remaining() != that.remaining()) {
            return false;
        }
        int p = this.position();
        for (int i = this.limit() - 1, j = that.limit() - 1; i >= p; i--, j--) {
            if (this.get(i) != that.get(j)) {
                return false;
            }
        }
        return true;
    }

    /** The remaining bytes compared in order (as signed values), then the number remaining. */
    public int compareTo(ByteBuffer that) {
        int n = this.position() + Math.min(this.remaining(), that.remaining());
        for (int i = this.position(), j = that.position(); i < n; i++, j++) {
            int c = this.get(i) - that.get(j);
            if (c != 0) {
                return c;
            }
        }
        return this.remaining() - that.remaining();
    }
}
