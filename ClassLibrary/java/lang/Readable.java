package java.lang;

import java.io.IOException;
import java.nio.CharBuffer;

/** A source of characters that reads into a character buffer. */
public interface Readable {
    /** Reads as many characters as fit into cb; the count, or -1 at the end of the source. */
    int read(CharBuffer cb) throws IOException;
}
