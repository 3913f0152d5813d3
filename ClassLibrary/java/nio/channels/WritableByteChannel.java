package java.nio.channels;

import java.io.IOException;
import java.nio.ByteBuffer;

/** A channel that writes bytes from buffers. */
public interface WritableByteChannel extends Channel {
    /** The bytes written. */
    int write(ByteBuffer src) throws IOException;
}
