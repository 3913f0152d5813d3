package java.nio;

/**
 * A buffer of longs: over a long array in the heap (allocate, wrap), or a view of
 * a byte buffer's content in its byte order (ByteBuffer.asLongBuffer).
 */
public abstract class LongBuffer extends Buffer implements Comparable<LongBuffer> {
    /** The backing array and the array index of element 0; null for a view. */
    final long[] hb;
    final int offset;
    boolean isReadOnly;

    LongBuffer(int mark, int pos, int lim, int cap, long[] hb, int offset) {
        super(mark, pos, lim, cap);
        this.hb = hb;
        this.offset = offset;
    }

    public static LongBuffer allocate(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        return new HeapLongBuffer(new long[capacity], -1, 0, capacity, capacity, 0, false);
    }

    /** A buffer over the whole array, positioned at offset with its limit at offset + length. */
    public static LongBuffer wrap(long[] array, int offset, int length) {
        checkBounds(offset, length, array.length);
        return new HeapLongBuffer(array, -1, offset, offset + length, array.length, 0, false);
    }

    public static LongBuffer wrap(long[] array) {
        return wrap(array, 0, array.length);
    }

    public abstract LongBuffer slice();

    public abstract LongBuffer duplicate();

    public abstract LongBuffer asReadOnlyBuffer();

    public abstract long get();

    public abstract LongBuffer put(long x);

    public abstract long get(int index);

    public abstract LongBuffer put(int index, long x);

    public abstract LongBuffer compact();

    public abstract boolean isDirect();

    public abstract ByteOrder order();

    public LongBuffer get(long[] dst, int offset, int length) {
        checkBounds(offset, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        for (int i = 0; i < length; i++) {
            dst[offset + i] = get();
        }
        return this;
    }

    public LongBuffer get(long[] dst) {
        return get(dst, 0, dst.length);
    }

    /**
     * The remaining elements of src, as if copied through a temporary array: buffers that
     * share their content may overlap.
     */
    public LongBuffer put(LongBuffer src) {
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
        long[] copy = new long[n];
        src.get(copy, 0, n);
        return put(copy, 0, n);
    }

    public LongBuffer put(long[] src, int offset, int length) {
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

    public final LongBuffer put(long[] src) {
        return put(src, 0, src.length);
    }

    public final boolean hasArray() {
        return hb != null && !isReadOnly;
    }

    /** The backing array: ReadOnlyBufferException when read-only, UnsupportedOperationException without one. */
    public final long[] array() {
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

    /** Equal when both are LongBuffers with the same remaining elements. */
    public boolean equals(Object ob) {
        if (this == ob) {
            return true;
        }
        if (!(ob instanceof LongBuffer)) {
            return false;
        }
        LongBuffer that = (LongBuffer) ob;
        if (this.remaining() != that.remaining()) {
            return false;
        }
        int p = this.position();
        for (int i = this.limit() - 1, j = that.limit() - 1; i >= p; i--, j--) {
            long x = this.get(i);
            long y = that.get(j);
            if (!(x == y)) {
                return false;
            }
        }
        return true;
    }

    /** The remaining elements compared in order, then the number remaining. */
    public int compareTo(LongBuffer that) {
        int n = this.position() + Math.min(this.remaining(), that.remaining());
        for (int i = this.position(), j = that.position(); i < n; i++, j++) {
            long x = this.get(i);
            long y = that.get(j);
            int c = x < y ? -1 : (x == y ? 0 : 1);
            if (c != 0) {
                return c;
            }
        }
        return this.remaining() - that.remaining();
    }
}
