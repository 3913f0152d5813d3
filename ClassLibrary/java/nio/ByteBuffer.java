package java.nio;

public abstract class ByteBuffer extends Buffer implements Comparable<ByteBuffer> {
    ByteBuffer(int capacity) {
        super(capacity);
    }

    public static ByteBuffer allocateDirect(int capacity) {
        return new DirectByteBuffer(capacity, 0, true);
    }

    public abstract byte get();

    public abstract byte get(int index);

    public abstract ByteBuffer put(byte b);

    public abstract ByteBuffer put(int index, byte b);

    public abstract boolean isDirect();

    public int compareTo(ByteBuffer other) {
        int n = Math.min(remaining(), other.remaining());
        for (int i = 0; i < n; i++) {
            int d = get(position + i) - other.get(other.position + i);
            if (d != 0) {
                return d;
            }
        }
        return remaining() - other.remaining();
    }
}
