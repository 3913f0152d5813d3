package java.util.zip;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;

/**
 * Reads gzip data: each member's header, its raw deflate data and its trailer, whose
 * CRC-32 and size are checked; members written one after another read as one stream.
 */
public class GZIPInputStream extends InflaterInputStream {
    public static final int GZIP_MAGIC = 0x8b1f;

    private static final int FHCRC = 2;
    private static final int FEXTRA = 4;
    private static final int FNAME = 8;
    private static final int FCOMMENT = 16;

    protected CRC32 crc = new CRC32();
    protected boolean eos;

    public GZIPInputStream(InputStream in, int size) throws IOException {
        super(in, new Inflater(true), size);
        usesDefaultInflater = true;
        readHeader(in);
    }

    public GZIPInputStream(InputStream in) throws IOException {
        this(in, 512);
    }

    public int read(byte[] b, int off, int count) throws IOException {
        ensureOpen();
        if (eos) {
            return -1;
        }
        int n = super.read(b, off, count);
        if (n == -1) {
            if (readTrailer()) {
                eos = true;
            } else {
                return read(b, off, count);
            }
        } else {
            crc.update(b, off, n);
        }
        return n;
    }

    public void close() throws IOException {
        super.close();
        eos = true;
    }

    // Returns the header's length; the CRC covers the header when FHCRC asks for it.
    private int readHeader(InputStream from) throws IOException {
        CheckedInputStream in = new CheckedInputStream(from, crc);
        crc.reset();
        if (readUShort(in) != GZIP_MAGIC) {
            throw new ZipException("Not in GZIP format");
        }
        if (readUByte(in) != Deflater.DEFLATED) {
            throw new ZipException("Unsupported compression method");
        }
        int flags = readUByte(in);
        skipBytes(in, 6);
        int n = 10;
        if ((flags & FEXTRA) != 0) {
            int m = readUShort(in);
            skipBytes(in, m);
            n += m + 2;
        }
        if ((flags & FNAME) != 0) {
            do {
                n++;
            } while (readUByte(in) != 0);
        }
        if ((flags & FCOMMENT) != 0) {
            do {
                n++;
            } while (readUByte(in) != 0);
        }
        if ((flags & FHCRC) != 0) {
            int v = (int) crc.getValue() & 0xffff;
            if (readUShort(in) != v) {
                throw new ZipException("Corrupt GZIP header");
            }
            n += 2;
        }
        crc.reset();
        return n;
    }

    // Checks the member's trailer; true at the end of the data, false when another
    // member follows (its header read, the inflater reset for it).
    private boolean readTrailer() throws IOException {
        InputStream in = this.in;
        int n = inf.getRemaining();
        if (n > 0) {
            in = new java.io.SequenceInputStream(new java.io.ByteArrayInputStream(buf, len - n, n), this.in);
        }
        if (readUInt(in) != crc.getValue() || readUInt(in) != (inf.getBytesWritten() & 0xffffffffL)) {
            throw new ZipException("Corrupt GZIP trailer");
        }
        if (this.in.available() > 0 || n > 26) {
            int m = 8;
            try {
                m += readHeader(in);
            } catch (IOException e) {
                return true;
            }
            inf.reset();
            if (n > m) {
                inf.setInput(buf, len - n + m, n - m);
            }
            return false;
        }
        return true;
    }

    private static long readUInt(InputStream in) throws IOException {
        long low = readUShort(in);
        return ((long) readUShort(in) << 16) | low;
    }

    private static int readUShort(InputStream in) throws IOException {
        int b = readUByte(in);
        return (readUByte(in) << 8) | b;
    }

    private static int readUByte(InputStream in) throws IOException {
        int b = in.read();
        if (b == -1) {
            throw new EOFException();
        }
        return b;
    }

    private static void skipBytes(InputStream in, int n) throws IOException {
        while (n-- > 0) {
            readUByte(in);
        }
    }
}
