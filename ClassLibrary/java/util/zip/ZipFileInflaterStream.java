package java.util.zip;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;

/**
 * A deflated entry of a zip file. The raw deflate data has no end marker the reader can
 * see beforehand, so one extra zero byte is offered when the region runs out, as zlib may
 * ask for one more byte to finish the last block.
 */
final class ZipFileInflaterStream extends InflaterInputStream {
    private final long size;
    private boolean extraByte;

    ZipFileInflaterStream(InputStream in, long size) {
        super(in, new Inflater(true), (int) Math.max(64, Math.min(8192, size + 2)));
        usesDefaultInflater = true;
        this.size = size;
    }

    protected void fill() throws IOException {
        len = in.read(buf, 0, buf.length);
        if (len == -1) {
            if (extraByte) {
                throw new EOFException("Unexpected end of ZLIB input stream");
            }
            extraByte = true;
            buf[0] = 0;
            len = 1;
        }
        inf.setInput(buf, 0, len);
    }

    public int available() throws IOException {
        ensureOpen();
        if (inf.finished()) {
            return 0;
        }
        long left = size - inf.getBytesWritten();
        return left > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) Math.max(0, left);
    }
}
