package java.nio;

/** A int buffer over an array; offset is the array index of element 0. */
class HeapIntBuffer extends IntBuffer {
    HeapIntBuffer(int[] hb, int mark, int pos, int lim, int cap, int offset, boolean readOnly) {
        super(mark, pos, lim, cap, hb, offset);
        this.isReadOnly = readOnly;
    }

    public IntBuffer slice() {
        int rem = remaining();
        return new HeapIntBuffer(hb, -1, 0, rem, rem, offset + position(), isReadOnly);
    }

    public IntBuffer duplicate() {
        return new HeapIntBuffer(hb, markValue(), position(), limit(), capacity(), offset, isReadOnly);
    }

    public IntBuffer asReadOnlyBuffer() {
        return new HeapIntBuffer(hb, markValue(), position(), limit(), capacity(), offset, true);
    }

    private void checkWritable() {
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
    }

    public int get() {
        return hb[offset + nextGet()];
    }

    public int get(int index) {
        return hb[offset + checkIndex(index)];
    }

    public IntBuffer put(int x) {
        checkWritable();
        hb[offset + nextPut()] = x;
        return this;
    }

    public IntBuffer put(int index, int x) {
        checkWritable();
        hb[offset + checkIndex(index)] = x;
        return this;
    }

    public IntBuffer get(int[] dst, int off, int length) {
        checkBounds(off, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        System.arraycopy(hb, offset + position(), dst, off, length);
        position += length;
        return this;
    }

    public IntBuffer put(int[] src, int off, int length) {
        checkBounds(off, length, src.length);
        checkWritable();
        if (length > remaining()) {
            throw new BufferOverflowException();
        }
        System.arraycopy(src, off, hb, offset + position(), length);
        position += length;
        return this;
    }

    public IntBuffer put(IntBuffer src) {
        if (!(src instanceof HeapIntBuffer) || src == this) {
            return super.put(src);
        }
        checkWritable();
        int n = src.remaining();
        if (n > remaining()) {
            throw new BufferOverflowException();
        }
        // arraycopy moves overlapping ranges of one array as a copy through a temporary would.
        System.arraycopy(src.hb, src.offset + src.position(), hb, offset + position(), n);
        src.position += n;
        position += n;
        return this;
    }

    public IntBuffer compact() {
        checkWritable();
        int rem = remaining();
        System.arraycopy(hb, offset + position(), hb, offset, rem);
        position = rem;
        limit = capacity();
        mark = -1;
        return this;
    }

    public boolean isDirect() {
        return false;
    }

    public boolean isReadOnly() {
        return isReadOnly;
    }

    public ByteOrder order() {
        return ByteOrder.nativeOrder();
    }
}
