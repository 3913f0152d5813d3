package java.nio;

/**
 * A linear, finite sequence of elements of one primitive type, with
 * 0 <= mark <= position <= limit <= capacity (a mark of -1 is none). Relative operations
 * work at the position and advance it; absolute ones take an index below the limit.
 */
public abstract class Buffer {
    int capacity;
    int limit;
    int position;
    int mark = -1;

    Buffer(int mark, int pos, int lim, int cap) {
        if (cap < 0) {
            throw new IllegalArgumentException();
        }
        this.capacity = cap;
        limit(lim);
        position(pos);
        if (mark >= 0) {
            if (mark > pos) {
                throw new IllegalArgumentException();
            }
            this.mark = mark;
        }
    }

    public final int capacity() {
        return capacity;
    }

    public final int position() {
        return position;
    }

    /** IllegalArgumentException unless 0 <= p <= limit; a mark above p is discarded. */
    public final Buffer position(int p) {
        if (p < 0 || p > limit) {
            throw new IllegalArgumentException();
        }
        if (mark > p) {
            mark = -1;
        }
        position = p;
        return this;
    }

    public final int limit() {
        return limit;
    }

    /** IllegalArgumentException unless 0 <= l <= capacity; position and mark above l move down or go. */
    public final Buffer limit(int l) {
        if (l < 0 || l > capacity) {
            throw new IllegalArgumentException();
        }
        limit = l;
        if (position > l) {
            position = l;
        }
        if (mark > l) {
            mark = -1;
        }
        return this;
    }

    public final Buffer mark() {
        mark = position;
        return this;
    }

    /** Back to the mark; InvalidMarkException when none is set. */
    public final Buffer reset() {
        if (mark < 0) {
            throw new InvalidMarkException();
        }
        position = mark;
        return this;
    }

    public final Buffer clear() {
        position = 0;
        limit = capacity;
        mark = -1;
        return this;
    }

    public final Buffer flip() {
        limit = position;
        position = 0;
        mark = -1;
        return this;
    }

    public final Buffer rewind() {
        position = 0;
        mark = -1;
        return this;
    }

    public final int remaining() {
        return limit - position;
    }

    public final boolean hasRemaining() {
        return position < limit;
    }

    public abstract boolean isReadOnly();

    public abstract boolean hasArray();

    public abstract Object array();

    public abstract int arrayOffset();

    public abstract boolean isDirect();

    final int markValue() {
        return mark;
    }

    /** The position, advanced by one element; BufferUnderflowException at the limit. */
    final int nextGet() {
        if (position >= limit) {
            throw new BufferUnderflowException();
        }
        return position++;
    }

    /** The position, advanced by n elements; BufferUnderflowException when fewer remain. */
    final int nextGet(int n) {
        if (limit - position < n) {
            throw new BufferUnderflowException();
        }
        int p = position;
        position += n;
        return p;
    }

    final int nextPut() {
        if (position >= limit) {
            throw new BufferOverflowException();
        }
        return position++;
    }

    final int nextPut(int n) {
        if (limit - position < n) {
            throw new BufferOverflowException();
        }
        int p = position;
        position += n;
        return p;
    }

    /** The index, or IndexOutOfBoundsException unless 0 <= index < limit. */
    final int checkIndex(int index) {
        if (index < 0 || index >= limit) {
            throw new IndexOutOfBoundsException();
        }
        return index;
    }

    /** The index, or IndexOutOfBoundsException unless n elements from it lie below the limit. */
    final int checkIndex(int index, int n) {
        if (index < 0 || n > limit - index) {
            throw new IndexOutOfBoundsException();
        }
        return index;
    }

    static void checkBounds(int offset, int length, int size) {
        if ((offset | length | (offset + length) | (size - (offset + length))) < 0) {
            throw new IndexOutOfBoundsException();
        }
    }
}
