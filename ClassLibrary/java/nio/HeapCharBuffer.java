package java.nio;

/** A char buffer over an array; offset is the array index of element 0. */
class HeapCharBuffer extends CharBuffer {
    HeapCharBuffer(char[] hb, int mark, int pos, int lim, int cap, int offset, boolean readOnly) {
        super(mark, pos, lim, cap, hb, offset);
        this.isReadOnly = readOnly;
    }

    public CharBuffer slice() {
        int rem = remaining();
        return new HeapCharBuffer(hb, -1, 0, rem, rem, offset + position(), isReadOnly);
    }

    public CharBuffer duplicate() {
        return new HeapCharBuffer(hb, markValue(), position(), limit(), capacity(), offset, isReadOnly);
    }

    public CharBuffer asReadOnlyBuffer() {
        return new HeapCharBuffer(hb, markValue(), position(), limit(), capacity(), offset, true);
    }

    private void checkWritable() {
        if (isReadOnly) {
            throw new ReadOnlyBufferException();
        }
    }

    public char get() {
        return hb[offset + nextGet()];
    }

    public char get(int index) {
        return hb[offset + checkIndex(index)];
    }

    public CharBuffer put(char x) {
        checkWritable();
        hb[offset + nextPut()] = x;
        return this;
    }

    public CharBuffer put(int index, char x) {
        checkWritable();
        hb[offset + checkIndex(index)] = x;
        return this;
    }

    public CharBuffer get(char[] dst, int off, int length) {
        checkBounds(off, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        System.arraycopy(hb, offset + position(), dst, off, length);
        position += length;
        return this;
    }

    public CharBuffer put(char[] src, int off, int length) {
        checkBounds(off, length, src.length);
        checkWritable();
        if (length > remaining()) {
            throw new BufferOverflowException();
        }
        System.arraycopy(src, off, hb, offset + position(), length);
        position += length;
        return this;
    }

    public CharBuffer put(CharBuffer src) {
        if (!(src instanceof HeapCharBuffer) || src == this) {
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

    public CharBuffer compact() {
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

    String toString(int start, int end) {
        return new String(hb, offset + start, end - start);
    }

    public CharBuffer subSequence(int start, int end) {
        checkSubSequence(start, end);
        int p = position();
        return new HeapCharBuffer(hb, -1, p + start, p + end, capacity(), offset, isReadOnly);
    }
}
