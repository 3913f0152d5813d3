package java.nio;

/**
 * A buffer of ints: over a int array in the heap (allocate, wrap), or a view of
 * a byte buffer's content in its byte order (ByteBuffer.asIntBuffer).
 */
public abstract class IntBuffer extends Buffer implements Comparable<IntBuffer> {
    /** The backing array and the array index of element 0; null for a view. */
    final int[] hb;
    final int offset;
    boolean isReadOnly;

    IntBuffer(int mark, int pos, int lim, int cap, int[] hb, int offset) {
        super(mark, pos, lim, cap);
        this.hb = hb;
        this.offset = offset;
    }

    public static IntBuffer allocate(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        return new HeapIntBuffer(new int[capacity], -1, 0, capacity, capacity, 0, false);
    }

    /** A buffer over the whole array, positioned at offset with its limit at offset + length. */
    public static IntBuffer wrap(int[] array, int offset, int length) {
        checkBounds(offset, length, array.length);
        return new HeapIntBuffer(array, -1, offset, offset + length, array.length, 0, false);
    }

    public static IntBuffer wrap(int[] array) {
        return wrap(array, 0, array.length);
    }

    public abstract IntBuffer slice();

    public abstract IntBuffer duplicate();

    public abstract IntBuffer asReadOnlyBuffer();

    public abstract int get();

    public abstract IntBuffer put(int x);

    public abstract int get(int index);

    public abstract IntBuffer put(int index, int x);

    public abstract IntBuffer compact();

    public abstract boolean isDirect();

    public abstract ByteOrder order();

    public IntBuffer get(int[] dst, int offset, int length) {
        checkBounds(offset, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        for (int i = 0; i < length; i++) {
            dst[offset + i] = get();
        }
        return this;
    }

    public IntBuffer get(int[] dst) {
        return get(dst, 0, dst.length);
    }

    /**
     * The remaining elements of src, as if copied through a temporary array: buffers that
     * share their content may overlap.
     */
    public IntBuffer put(IntBuffer src) {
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
        int[] copy = new int[n];
        src.get(copy, 0, n);
        return put(copy, 0, n);
    }

    public IntBuffer put(int[] src, int offset, int length) {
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

    public final IntBuffer put(int[] src) {
        return put(src, 0, src.length);
    }

    public final boolean hasArray() {
        return hb != null && !isReadOnly;
    }

    /** The backing array: ReadOnlyBufferException when read-only, UnsupportedOperationException without one. */
    public final int[] array() {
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

    /** Equal when both are IntBuffers with the same remaining elements. */
    public boolean equals(Object ob) {
        if (this == ob) {
            return true;
        }
        if (!(ob instanceof IntBuffer)) {
            return false;
        }
        IntBuffer that = (IntBuffer) ob;
        if (this.remaining() != that.remaining()) {
            return false;
        }
        int p = this.position();
        for (int i = this.limit() - 1, j = that.limit() - 1; i >= p; i--, j--) {
            int x = this.get(i);
            int y = that.get(j);
            if (!(x == y)) {
                return false;
            }
        }
        return true;
    }

    /** The remaining elements compared in order, then the number remaining. */
    public int compareTo(IntBuffer that) {
        int n = this.position() + Math.min(this.remaining(), that.remaining());
        for (int i = this.position(), j = that.position(); i < n; i++, j++) {
            int x = this.get(i);
            int y = that.get(j);
            int c = x < y ? -1 : (x == y ? 0 : 1);
            if (c != 0) {
                return c;
            }
        }
        return this.remaining() - that.remaining();
    }
}
