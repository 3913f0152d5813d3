package java.nio.channels;

import java.io.Closeable;
import java.io.IOException;

/** A connection to an entity that can do I/O; once closed it stays closed. */
public interface Channel extends Closeable {
    boolean isOpen();

    void close() throws IOException;
}
