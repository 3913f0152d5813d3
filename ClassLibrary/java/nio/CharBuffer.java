package java.nio;

import java.io.IOException;

/**
 * A buffer of characters. This class library makes buffers over a char array (allocate,
 * wrap(char[])) and read-only buffers over a character sequence (wrap(CharSequence));
 * both are kept in the heap. Absolute indexes of the abstract accessors count from the
 * buffer's start, as for every buffer.
 */
public abstract class CharBuffer extends Buffer implements Comparable<CharBuffer>, Appendable, CharSequence,
        Readable {
    CharBuffer(int capacity) {
        super(capacity);
    }

    public static CharBuffer allocate(int capacity) {
        return new ArrayCharBuffer(new char[capacity], 0, capacity, false);
    }

    public static CharBuffer wrap(char[] array) {
        return wrap(array, 0, array.length);
    }

    /** A buffer over the whole array, positioned at offset with its limit at offset + length. */
    public static CharBuffer wrap(char[] array, int offset, int length) {
        if (offset < 0 || length < 0 || offset > array.length - length) {
            throw new IndexOutOfBoundsException();
        }
        CharBuffer b = new ArrayCharBuffer(array, 0, array.length, false);
        b.position = offset;
        b.limit = offset + length;
        return b;
    }

    public static CharBuffer wrap(CharSequence csq) {
        return wrap(csq, 0, csq.length());
    }

    /** A read-only view of the sequence, positioned at start with its limit at end. */
    public static CharBuffer wrap(CharSequence csq, int start, int end) {
        if (start < 0 || end > csq.length() || start > end) {
            throw new IndexOutOfBoundsException();
        }
        CharBuffer b = new SequenceCharBuffer(csq, 0, csq.length());
        b.position = start;
        b.limit = end;
        return b;
    }

    public abstract char get();

    public abstract char get(int index);

    public abstract CharBuffer put(char c);

    public abstract CharBuffer put(int index, char c);

    public abstract CharBuffer slice();

    public abstract CharBuffer duplicate();

    public abstract CharBuffer asReadOnlyBuffer();

    public abstract CharBuffer compact();

    public abstract boolean isDirect();

    public abstract ByteOrder order();

    public abstract CharBuffer subSequence(int start, int end);

    /** Copies as many of the remaining characters as target can take; -1 when none remain. */
    public int read(CharBuffer target) throws IOException {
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

    public CharBuffer get(char[] dst, int offset, int length) {
        if (offset < 0 || length < 0 || offset > dst.length - length) {
            throw new IndexOutOfBoundsException();
        }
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

    public CharBuffer put(CharBuffer src) {
        if (src == this) {
            throw new IllegalArgumentException();
        }
        if (src.remaining() > remaining()) {
            throw new BufferOverflowException();
        }
        checkWritable();
        while (src.hasRemaining()) {
            put(src.get());
        }
        return this;
    }

    public CharBuffer put(char[] src, int offset, int length) {
        if (offset < 0 || length < 0 || offset > src.length - length) {
            throw new IndexOutOfBoundsException();
        }
        if (length > remaining()) {
            throw new BufferOverflowException();
        }
        checkWritable();
        for (int i = 0; i < length; i++) {
            put(src[offset + i]);
        }
        return this;
    }

    public final CharBuffer put(char[] src) {
        return put(src, 0, src.length);
    }

    public CharBuffer put(String src, int start, int end) {
        if (start < 0 || end > src.length() || start > end) {
            throw new IndexOutOfBoundsException();
        }
        if (end - start > remaining()) {
            throw new BufferOverflowException();
        }
        checkWritable();
        for (int i = start; i < end; i++) {
            put(src.charAt(i));
        }
        return this;
    }

    public final CharBuffer put(String src) {
        return put(src, 0, src.length());
    }

    private void checkWritable() {
        if (isReadOnly()) {
            throw new ReadOnlyBufferException();
        }
    }

    public final boolean hasArray() {
        return backingArray() != null && !isReadOnly();
    }

    public final char[] array() {
        char[] array = backingArray();
        if (array == null) {
            throw new UnsupportedOperationException();
        }
        if (isReadOnly()) {
            throw new ReadOnlyBufferException();
        }
        return array;
    }

    public final int arrayOffset() {
        array();
        return arrayStart();
    }

    /** The array behind the buffer, or null when there is none. */
    char[] backingArray() {
        return null;
    }

    /** The index in the backing array of the buffer's index 0. */
    int arrayStart() {
        return 0;
    }

    public CharBuffer append(CharSequence csq) {
        return put(String.valueOf(csq));
    }

    public CharBuffer append(CharSequence csq, int start, int end) {
        return put(String.valueOf(csq).substring(start, end));
    }

    public CharBuffer append(char c) {
        return put(c);
    }

    public final int length() {
        return remaining();
    }

    /** The character index characters after the position. */
    public final char charAt(int index) {
        if (index < 0 || index >= remaining()) {
            throw new IndexOutOfBoundsException();
        }
        return get(position + index);
    }

    /** The remaining characters. */
    public String toString() {
        char[] chars = new char[remaining()];
        for (int i = 0; i < chars.length; i++) {
            chars[i] = get(position + i);
        }
        return new String(chars);
    }

    public int hashCode() {
        int h = 1;
        for (int i = limit - 1; i >= position; i--) {
            h = 31 * h + get(i);
        }
        return h;
    }

    public boolean equals(Object o) {
        if (!(o instanceof CharBuffer)) {
            return false;
        }
        CharBuffer other = (CharBuffer) o;
        if (remaining() != other.remaining()) {
            return false;
        }
        for (int i = 0; i < remaining(); i++) {
            if (get(position + i) != other.get(other.position + i)) {
                return false;
            }
        }
        return true;
    }

    public int compareTo(CharBuffer other) {
        int n = Math.min(remaining(), other.remaining());
        for (int i = 0; i < n; i++) {
            char a = get(position + i);
            char b = other.get(other.position + i);
            if (a != b) {
                return a < b ? -1 : 1;
            }
        }
        return remaining() - other.remaining();
    }
}
