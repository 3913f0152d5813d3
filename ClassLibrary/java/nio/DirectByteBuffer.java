package java.nio;

/**
 * A byte buffer over memory outside the Java heap. address is the buffer's byte 0;
 * rawAddress is the block the buffer owns and releases (0 when it owns none: a slice,
 * duplicate or view keeps its owner reachable instead, so the block outlives it). The
 * block is released by bufferCleanup, which finalization calls for an owner nobody
 * references any more.
 *
 * The natives are the class's own and reserved to the boot class path: the buffer checks
 * every index against its capacity before it calls them.
 */
class DirectByteBuffer extends MappedByteBuffer {
    long address;
    long rawAddress;
    private final Object owner;
    private int mappedLength;

    private static final byte[] ZEROS = new byte[4096];

    /**
     * A buffer of capacity bytes at address, not owned; with allocate set, a new zeroed
     * block is taken for it instead (address is then ignored) and owned.
     */
    DirectByteBuffer(int capacity, long address, boolean allocate) {
        super(-1, 0, capacity, capacity);
        this.owner = null;
        if (allocate) {
            long block = capacity == 0 ? 0 : allocMem(capacity);
            if (capacity != 0 && block == 0) {
                throw new OutOfMemoryError("Direct buffer memory");
            }
            rawAddress = block;
            this.address = block;
            for (int done = 0; done < capacity; done += ZEROS.length) {
                putMem(block, done, ZEROS, 0, Math.min(ZEROS.length, capacity - done));
            }
        } else {
            this.address = address;
        }
    }

    /** A buffer over part of an owner's memory. */
    private DirectByteBuffer(DirectByteBuffer owner, long address, int mark, int pos, int lim, int cap,
                             boolean readOnly) {
        super(mark, pos, lim, cap);
        this.owner = owner.owner != null ? owner.owner : owner;
        this.address = address;
        this.isReadOnly = readOnly;
    }

    static DirectByteBuffer allocateZeroed(int capacity) {
        if (capacity < 0) {
            throw new IllegalArgumentException();
        }
        return new DirectByteBuffer(capacity, 0, true);
    }

    /**
     * A buffer of size bytes from base + head, inside a mapping of a file that begins at
     * base and spans mapLength bytes; the buffer owns the mapping and unmaps it.
     */
    static DirectByteBuffer mapped(long base, int mapLength, int head, int size, boolean readOnly) {
        DirectByteBuffer b = new DirectByteBuffer(size, base + head, false);
        b.rawAddress = base;
        b.mappedLength = mapLength;
        b.isReadOnly = readOnly;
        return b;
    }

    private static native long allocMem(int size);

    private static native void freeMem(long address);

    private static native void unmapMem(long address, int length);

    private static native byte getMem(long address, int index);

    private static native void getMem(long address, int index, byte[] array, int offset, int length);

    private static native void putMem(long address, int index, byte b);

    private static native void putMem(long address, int index, byte[] array, int offset, int length);

    private static native void moveMem(long address, int to, int from, int length);

    private static native long addrOfMem(long address, int index);

    /** Releases the memory the buffer owns; afterwards the buffer holds nothing. */
    void bufferCleanup() {
        synchronized (this) {
            if (rawAddress != 0) {
                if (mappedLength != 0) {
                    unmapMem(rawAddress, mappedLength);
                } else {
                    freeMem(rawAddress);
                }
                rawAddress = 0;
                address = 0;
                capacity = 0;
                limit = 0;
                position = 0;
                mark = -1;
            }
        }
    }

    protected void finalize() {
        bufferCleanup();
    }

    boolean isMapped() {
        DirectByteBuffer o = owner != null ? (DirectByteBuffer) owner : this;
        return o.mappedLength != 0;
    }

    long mappingAddress() {
        return address;
    }

    int mappingLength() {
        return capacity();
    }

    byte byteAt(int i) {
        return getMem(address, i);
    }

    void setByteAt(int i, byte b) {
        putMem(address, i, b);
    }

    public ByteBuffer slice() {
        int rem = remaining();
        return new DirectByteBuffer(this, addrOfMem(address, position()), -1, 0, rem, rem, isReadOnly);
    }

    public ByteBuffer duplicate() {
        return new DirectByteBuffer(this, address, markValue(), position(), limit(), capacity(), isReadOnly);
    }

    public ByteBuffer asReadOnlyBuffer() {
        return new DirectByteBuffer(this, address, markValue(), position(), limit(), capacity(), true);
    }

    public ByteBuffer get(byte[] dst, int off, int length) {
        checkBounds(off, length, dst.length);
        if (length > remaining()) {
            throw new BufferUnderflowException();
        }
        getMem(address, position(), dst, off, length);
        position += length;
        return this;
    }

    public ByteBuffer put(byte[] src, int off, int length) {
        checkBounds(off, length, src.length);
        checkWritable();
        if (length > remaining()) {
            throw new BufferOverflowException();
        }
        putMem(address, position(), src, off, length);
        position += length;
        return this;
    }

    /** From another direct buffer the bytes move as by memmove, so shared memory may overlap. */
    public ByteBuffer put(ByteBuffer src) {
        if (!(src instanceof DirectByteBuffer) || src == this) {
            return super.put(src);
        }
        checkWritable();
        int n = src.remaining();
        if (n > remaining()) {
            throw new BufferOverflowException();
        }
        DirectByteBuffer from = (DirectByteBuffer) src;
        long distance = from.address - address;
        if (distance == (int) distance && (long) from.position() + distance == (int) ((long) from.position() + distance)) {
            moveMem(address, position(), (int) (from.position() + distance), n);
            from.position += n;
            position += n;
            return this;
        }
        return super.put(src);
    }

    public ByteBuffer compact() {
        checkWritable();
        int rem = remaining();
        moveMem(address, 0, position(), rem);
        position = rem;
        limit = capacity();
        mark = -1;
        return this;
    }

    public boolean isDirect() {
        return true;
    }
}
