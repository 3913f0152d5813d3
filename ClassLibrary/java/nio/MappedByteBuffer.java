package java.nio;

import java.io.IOException;

/**
 * A direct byte buffer whose content is a memory-mapped region of a file. isLoaded tells
 * whether every page of it is in memory now, load brings them in, and force writes changed
 * pages back to the file.
 */
public abstract class MappedByteBuffer extends ByteBuffer {
    MappedByteBuffer(int mark, int pos, int lim, int cap) {
        super(mark, pos, lim, cap, null, 0);
    }

    /** Whether the content is a file mapping, and where and how long it is. */
    abstract boolean isMapped();

    abstract long mappingAddress();

    abstract int mappingLength();

    public final boolean isLoaded() {
        if (!isMapped()) {
            return true;
        }
        try {
            return nativeIsLoaded(mappingAddress(), mappingLength());
        } catch (IOException e) {
            return false;
        }
    }

    public final MappedByteBuffer load() {
        if (isMapped()) {
            try {
                nativeLoad(mappingAddress(), mappingLength());
            } catch (IOException e) {
                // Loading is a hint: the pages come in on first use anyway.
            }
        }
        return this;
    }

    /** Writes changed content back to the file; IOError when the system refuses. */
    public final MappedByteBuffer force() {
        if (isMapped() && !isReadOnly()) {
            try {
                nativeForce(mappingAddress(), mappingLength());
            } catch (IOException e) {
                throw new java.io.IOError(e);
            }
        }
        return this;
    }

    private static native void nativeForce(long address, int length) throws IOException;

    private static native boolean nativeIsLoaded(long address, int length) throws IOException;

    private static native void nativeLoad(long address, int length) throws IOException;
}
