package java.nio;

/** A byte buffer over an array; offset is the array index of byte 0. */
class HeapByteBuffer extends ByteBuffer {
    HeapByteBuffer(byte[] hb, int mark, int pos, int lim, int cap, int offset, boolean readOnly) {
        super(mark, pos, lim, cap, hb, offset);
        this.isReadOnly = readOnly;
    }

    byte byteAt(int i) {
        return hb[offset + i];
    }

    void setByteAt(int i, byte b) {
        hb[offset + i] = b;
    }

    public ByteBuffer slice() {
        int rem = remaining();
        return new HeapByteBuffer(hb, -1, 0, rem, rem, offset + position(), isReadOnly);
    }

    public ByteBuffer duplicate() {
        return new HeapByteBuffer(hb, markValue(), position(), limit(), capacity(), offset, isReadOnly);
    }

    public ByteBuffer asReadOnlyBuffer() {
        return new HeapByteBuffer(hb, markValue(), position(), limit(), capacity(), offset, true);
    }

    public ByteBuffer get(byte[] dst, int off, int length) {
        checkBounds(off, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        System.arraycopy(hb, offset + position(), dst, off, length);
        position += length;
        return this;
    }

    public ByteBuffer put(byte[] src, int off, int length) {
        checkBounds(off, length, src.length);
        checkWritable();
        if (length > remaining()) {
            throw new BufferOverflowException();
        }
        System.arraycopy(src, off, hb, offset + position(), length);
        position += length;
        return this;
    }

    public ByteBuffer put(ByteBuffer src) {
        if (src == this) {
            throw new IllegalArgumentException();
        }
        checkWritable();
        int n = src.remaining();
        if (n > remaining()) {
            throw new BufferOverflowException();
        }
        if (src instanceof HeapByteBuffer) {
            // arraycopy moves overlapping ranges of one array as a copy through a temporary would.
            System.arraycopy(src.hb, src.offset + src.position(), hb, offset + position(), n);
            src.position += n;
        } else {
            src.get(hb, offset + position(), n);
        }
        position += n;
        return this;
    }

    public ByteBuffer compact() {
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
}
