package java.nio;

/**
 * A byte buffer over memory outside the Java heap. address is the buffer's first byte;
 * rawAddress is the block to release (0 when the buffer does not own its memory).
 * The virtual machine calls bufferCleanup when the buffer becomes unreachable.
 */
class DirectByteBuffer extends ByteBuffer {
    long address;
    long rawAddress;

    /**
     * A buffer of capacity bytes at address; with allocate set, a new zeroed block is
     * taken for it instead (address is then ignored) and released by bufferCleanup.
     */
    DirectByteBuffer(int capacity, long address, boolean allocate) {
        super(capacity);
        if (allocate) {
            rawAddress = allocateMemory(capacity);
            this.address = rawAddress;
        } else {
            this.address = address;
        }
    }

    private static native long allocateMemory(int size);

    private static native void freeMemory(long address);

    private static native byte peek(long address);

    private static native void poke(long address, byte b);

    /** Releases the memory the buffer owns; afterwards the buffer holds nothing. */
    void bufferCleanup() {
        synchronized (this) {
            if (rawAddress != 0) {
                freeMemory(rawAddress);
                rawAddress = 0;
                address = 0;
                capacity = 0;
                limit = 0;
                position = 0;
                mark = -1;
            }
        }
    }

    public byte get() {
        return peek(address + nextGet());
    }

    public byte get(int index) {
        return peek(address + check(index));
    }

    public ByteBuffer put(byte b) {
        poke(address + nextPut(), b);
        return this;
    }

    public ByteBuffer put(int index, byte b) {
        poke(address + check(index), b);
        return this;
    }

    public boolean isDirect() {
        return true;
    }

    public boolean isReadOnly() {
        return false;
    }
}
