package java.nio;

/**
 * A buffer of floats: over a float array in the heap (allocate, wrap), or a view of
 * a byte buffer's content in its byte order (ByteBuffer.asFloatBuffer).
 */
public abstract class FloatBuffer extends Buffer implements Comparable<FloatBuffer> {
    /** The backing array and the array index of element 0; null for a view. */
    final float[] hb;
    final int offset;
    boolean isReadOnly;

    FloatBuffer(int mark, int pos, int lim, int cap, float[] hb, int offset) {
        super(mark, pos, lim, cap);
        this.hb = hb;
        this.offset = offset;
    }

    public static FloatBuffer allocate(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        return new HeapFloatBuffer(new float[capacity], -1, 0, capacity, capacity, 0, false);
    }

    /** A buffer over the whole array, positioned at offset with its limit at offset + length. */
    public static FloatBuffer wrap(float[] array, int offset, int length) {
        checkBounds(offset, length, array.length);
        return new HeapFloatBuffer(array, -1, offset, offset + length, array.length, 0, false);
    }

    public static FloatBuffer wrap(float[] array) {
        return wrap(array, 0, array.length);
    }

    public abstract FloatBuffer slice();

    public abstract FloatBuffer duplicate();

    public abstract FloatBuffer asReadOnlyBuffer();

    public abstract float get();

    public abstract FloatBuffer put(float x);

    public abstract float get(int index);

    public abstract FloatBuffer put(int index, float x);

    public abstract FloatBuffer compact();

    public abstract boolean isDirect();

    public abstract ByteOrder order();

    public FloatBuffer get(float[] dst, int offset, int length) {
        checkBounds(offset, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        for (int i = 0; i < length; i++) {
            dst[offset + i] = get();
        }
        return this;
    }

    public FloatBuffer get(float[] dst) {
        return get(dst, 0, dst.length);
    }

    /**
     * The remaining elements of src, as if copied through a temporary array: buffers that
     * share their content may overlap.
     */
    public FloatBuffer put(FloatBuffer src) {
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
        float[] copy = new float[n];
        src.get(copy, 0, n);
        return put(copy, 0, n);
    }

    public FloatBuffer put(float[] src, int offset, int length) {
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

    public final FloatBuffer put(float[] src) {
        return put(src, 0, src.length);
    }

    public final boolean hasArray() {
        return hb != null && !isReadOnly;
    }

    /** The backing array: ReadOnlyBufferException when read-only, UnsupportedOperationException without one. */
    public final float[] array() {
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

    /** Equal when both are FloatBuffers with the same remaining elements. */
    public boolean equals(Object ob) {
        if (this == ob) {
            return true;
        }
        if (!(ob instanceof FloatBuffer)) {
            return false;
        }
        FloatBuffer that = (FloatBuffer) ob;
        if (this.remaining() != that.remaining()) {
            return false;
        }
        int p = this.position();
        for (int i = this.limit() - 1, j = that.limit() - 1; i >= p; i--, j--) {
            float x = this.get(i);
            float y = that.get(j);
            if (!(x == y || (x != x && y != y))) {
                return false;
            }
        }
        return true;
    }

    /** The remaining elements compared in order, then the number remaining. */
    public int compareTo(FloatBuffer that) {
        int n = this.position() + Math.min(this.remaining(), that.remaining());
        for (int i = this.position(), j = that.position(); i < n; i++, j++) {
            float x = this.get(i);
            float y = that.get(j);
            int c = (x == y || (x != x && y != y)) ? 0 : Float.compare(x, y);
            if (c != 0) {
                return c;
            }
        }
        return this.remaining() - that.remaining();
    }
}
