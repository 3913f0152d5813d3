package java.nio;

/**
 * A buffer of shorts: over a short array in the heap (allocate, wrap), or a view of
 * a byte buffer's content in its byte order (ByteBuffer.asShortBuffer).
 */
public abstract class ShortBuffer extends Buffer implements Comparable<ShortBuffer> {
    /** The backing array and the array index of element 0; null for a view. */
    final short[] hb;
    final int offset;
    boolean isReadOnly;

    ShortBuffer(int mark, int pos, int lim, int cap, short[] hb, int offset) {
        super(mark, pos, lim, cap);
        this.hb = hb;
        this.offset = offset;
    }

    public static ShortBuffer allocate(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        return new HeapShortBuffer(new short[capacity], -1, 0, capacity, capacity, 0, false);
    }

    /** A buffer over the whole array, positioned at offset with its limit at offset + length. */
    public static ShortBuffer wrap(short[] array, int offset, int length) {
        checkBounds(offset, length, array.length);
        return new HeapShortBuffer(array, -1, offset, offset + length, array.length, 0, false);
    }

    public static ShortBuffer wrap(short[] array) {
        return wrap(array, 0, array.length);
    }

    public abstract ShortBuffer slice();

    public abstract ShortBuffer duplicate();

    public abstract ShortBuffer asReadOnlyBuffer();

    public abstract short get();

    public abstract ShortBuffer put(short x);

    public abstract short get(int index);

    public abstract ShortBuffer put(int index, short x);

    public abstract ShortBuffer compact();

    public abstract boolean isDirect();

    public abstract ByteOrder order();

    public ShortBuffer get(short[] dst, int offset, int length) {
        checkBounds(offset, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        for (int i = 0; i < length; i++) {
            dst[offset + i] = get();
        }
        return this;
    }

    public ShortBuffer get(short[] dst) {
        return get(dst, 0, dst.length);
    }

    /**
     * The remaining elements of src, as if copied through a temporary array: buffers that
     * share their content may overlap.
     */
    public ShortBuffer put(ShortBuffer src) {
        if (src == this) {
            throw new IllegalArgumentException();
        }
        if (isReadOnly()) {
            throw new ReadOnlyBufferException();
        }
        int n = src.remaining();
        if (n > remaining()) {
            throw new BufferOverflowException();
        }
        short[] copy = new short[n];
        src.get(copy, 0, n);
        return put(copy, 0, n);
    }

    public ShortBuffer put(short[] src, int offset, int length) {
        checkBounds(offset, length, src.length);
        if (isReadOnly()) {
            throw new ReadOnlyBufferException();
        }
        if (length > remaining()) {
            throw new BufferOverflowException();
        }
        for (int i = 0; i < length; i++) {
            put(src[offset + i]);
        }
        return this;
    }

    public final ShortBuffer put(short[] src) {
        return put(src, 0, src.length);
    }

    public final boolean hasArray() {
        return hb != null && !isReadOnly;
    }

    /** The backing array: ReadOnlyBufferException when read-only, UnsupportedOperationException without one. */
    public final short[] array() {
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

    /** The buffer's kind, position, limit and capacity. */
    public String toString() {
        return getClass().getName() + "[pos=" + position() + " lim=" + limit() + " cap=" + capacity() + "]";
    }

    /** Depends only on the remaining elements. */
    public int hashCode() {
        int h = 1;
        int p = position();
        for (int i = limit() - 1; i >= p; i--) {
            h = 31 * h + (int) get(i);
        }
        return h;
    }

    /** Equal when both are ShortBuffers with the same remaining elements. */
    public boolean equals(Object ob) {
        if (this == ob) {
            return true;
        }
        if (!(ob instanceof ShortBuffer)) {
            return false;
        }
        ShortBuffer that = (ShortBuffer) ob;
        if (this.remaining() != that.remaining()) {
            return false;
        }
        int p = this.position();
        for (int i = this.limit() - 1, j = that.limit() - 1; i >= p; i--, j--) {
            short x = this.get(i);
            short y = that.get(j);
            if (!(x == y)) {
                return false;
            }
        }
        return true;
    }

    /** The remaining elements compared in order, then the number remaining. */
    public int compareTo(ShortBuffer that) {
        int n = this.position() + Math.min(this.remaining(), that.remaining());
        for (int i = this.position(), j = that.position(); i < n; i++, j++) {
            short x = this.get(i);
            short y = that.get(j);
            int c = x - y;
            if (c != 0) {
                return c;
            }
        }
        return this.remaining() - that.remaining();
    }
}
