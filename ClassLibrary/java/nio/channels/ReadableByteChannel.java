package java.nio.channels;

import java.io.IOException;
import java.nio.ByteBuffer;

/** A channel that reads bytes into buffers. */
public interface ReadableByteChannel extends Channel {
    /** The bytes read, or -1 at the end of the stream. */
    int read(ByteBuffer dst) throws IOException;
}
