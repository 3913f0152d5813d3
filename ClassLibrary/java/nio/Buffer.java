package java.nio;

/** A linear buffer: 0 <= mark <= position <= limit <= capacity. */
public abstract class Buffer {
    int capacity;
    int limit;
    int position;
    int mark = -1;

    Buffer(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        this.capacity = capacity;
        this.limit = capacity;
    }

    public final int capacity() {
        return capacity;
    }

    public final int position() {
        return position;
    }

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

    final int nextGet() {
        if (position >= limit) {
            throw new BufferUnderflowException();
        }
        return position++;
    }

    final int nextPut() {
        if (position >= limit) {
            throw new BufferOverflowException();
        }
        return position++;
    }

    final int check(int index) {
        if (index < 0 || index >= limit) {
            throw new IndexOutOfBoundsException();
        }
        return index;
    }
}
