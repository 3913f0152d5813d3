package java.nio;

/**
 * A buffer of characters: over a char array in the heap (allocate, wrap), or a view of
 * a byte buffer's content in its byte order (ByteBuffer.asCharBuffer).
 */
public abstract class CharBuffer extends Buffer implements Comparable<CharBuffer>, Appendable, CharSequence, Readable {
    /** The backing array and the array index of element 0; null for a view. */
    final char[] hb;
    final int offset;
    boolean isReadOnly;

    CharBuffer(int mark, int pos, int lim, int cap, char[] hb, int offset) {
        super(mark, pos, lim, cap);
        this.hb = hb;
        this.offset = offset;
    }

    public static CharBuffer allocate(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        return new HeapCharBuffer(new char[capacity], -1, 0, capacity, capacity, 0, false);
    }

    /** A buffer over the whole array, positioned at offset with its limit at offset + length. */
    public static CharBuffer wrap(char[] array, int offset, int length) {
        checkBounds(offset, length, array.length);
        return new HeapCharBuffer(array, -1, offset, offset + length, array.length, 0, false);
    }

    public static CharBuffer wrap(char[] array) {
        return wrap(array, 0, array.length);
    }

    /** A read-only buffer over the whole sequence. */
    public static CharBuffer wrap(CharSequence csq) {
        return wrap(csq, 0, csq.length());
    }

    /** A read-only buffer over the sequence, positioned at start with its limit at end. */
    public static CharBuffer wrap(CharSequence csq, int start, int end) {
        int n = csq.length();
        if (start < 0 || start > n || end < start || end > n) {
            throw new IndexOutOfBoundsException();
        }
        return new SequenceCharBuffer(csq, -1, start, end, n, 0);
    }

    /** Copies as many of the remaining characters as target can take; -1 when none remain. */
    public int read(CharBuffer target) throws java.io.IOException {
        int n = remaining();
        if (n == 0) {
            return -1;
        }
        if (target == this) {
            throw new IllegalArgumentException();
        }
        n = Math.min(n, target.remaining());
        for (int i = 0; i < n; i++) {
            target.put(get());
        }
        return n;
    }

    public final CharBuffer put(String src, int start, int end) {
        checkBounds(start, end - start, src.length());
        if (isReadOnly()) {
            throw new ReadOnlyBufferException();
        }
        if (end - start > remaining()) {
            throw new BufferOverflowException();
        }
        for (int i = start; i < end; i++) {
            put(src.charAt(i));
        }
        return this;
    }

    public final CharBuffer put(String src) {
        return put(src, 0, src.length());
    }

    /** The remaining characters. */
    public String toString() {
        return toString(position(), limit());
    }

    /** The characters from start to end (absolute indexes). */
    abstract String toString(int start, int end);

    public final int length() {
        return remaining();
    }

    public final char charAt(int index) {
        if (index < 0 || index >= remaining()) {
            throw new IndexOutOfBoundsException();
        }
        return get(position() + index);
    }

    /**
     * A buffer over the same characters from position() + start to position() + end, with
     * this buffer's capacity.
     */
    public abstract CharBuffer subSequence(int start, int end);

    final void checkSubSequence(int start, int end) {
        if (start < 0 || end > remaining() || start > end) {
            throw new IndexOutOfBoundsException();
        }
    }

    public CharBuffer append(CharSequence csq) {
        return csq == null ? put("null") : put(csq.toString());
    }

    public CharBuffer append(CharSequence csq, int start, int end) {
        CharSequence s = csq == null ? "null" : csq;
        return put(s.subSequence(start, end).toString());
    }

    public CharBuffer append(char c) {
        return put(c);
    }

    public abstract CharBuffer slice();

    public abstract CharBuffer duplicate();

    public abstract CharBuffer asReadOnlyBuffer();

    public abstract char get();

    public abstract CharBuffer put(char x);

    public abstract char get(int index);

    public abstract CharBuffer put(int index, char x);

    public abstract CharBuffer compact();

    public abstract boolean isDirect();

    public abstract ByteOrder order();

    public CharBuffer get(char[] dst, int offset, int length) {
        checkBounds(offset, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        for (int i = 0; i < length; i++) {
            dst[offset + i] = get();
        }
        return this;
    }

    public CharBuffer get(char[] dst) {
        return get(dst, 0, dst.length);
    }

    /**
     * The remaining elements of src, as if copied through a temporary array: buffers that
     * share their content may overlap.
     */
    public CharBuffer put(CharBuffer src) {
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
        char[] copy = new char[n];
        src.get(copy, 0, n);
        return put(copy, 0, n);
    }

    public CharBuffer put(char[] src, int offset, int length) {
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

    public final CharBuffer put(char[] src) {
        return put(src, 0, src.length);
    }

    public final boolean hasArray() {
        return hb != null && !isReadOnly;
    }

    /** The backing array: ReadOnlyBufferException when read-only, UnsupportedOperationException without one. */
    public final char[] array() {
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

    /** Depends only on the remaining elements. */
    public int hashCode() {
        int h = 1;
        int p = position();
        for (int i = limit() - 1; i >= p; i--) {
            h = 31 * h + (int) get(i);
        }
        return h;
    }

    /** Equal when both are CharBuffers with the same remaining elements. */
    public boolean equals(Object ob) {
        if (this == ob) {
            return true;
        }
        if (!(ob instanceof CharBuffer)) {
            return false;
        }
        CharBuffer that = (CharBuffer) ob;
        if (this.remaining() != that.remaining()) {
            return false;
        }
        int p = this.position();
        for (int i = this.limit() - 1, j = that.limit() - 1; i >= p; i--, j--) {
            char x = this.get(i);
            char y = that.get(j);
            if (!(x == y)) {
                return false;
            }
        }
        return true;
    }

    /** The remaining elements compared in order, then the number remaining. */
    public int compareTo(CharBuffer that) {
        int n = this.position() + Math.min(this.remaining(), that.remaining());
        for (int i = this.position(), j = that.position(); i < n; i++, j++) {
            char x = this.get(i);
            char y = that.get(j);
            int c = x - y;
            if (c != 0) {
                return c;
            }
        }
        return this.remaining() - that.remaining();
    }
}
