package java.util.zip;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.io.PushbackInputStream;

/**
 * Reads the entries of a zip file in the order of their local headers, without the
 * central directory. Each entry's CRC-32 and size are checked when its data ends.
 */
public class ZipInputStream extends InflaterInputStream implements ZipConstants {
    private static final int EXT_FLAG = 8;
    private static final int STORED = ZipEntry.STORED;
    private static final int DEFLATED = ZipEntry.DEFLATED;

    private ZipEntry entry;
    private final CRC32 crc = new CRC32();
    private long remaining;
    private boolean entryEnded;
    private final byte[] header = new byte[LOCHDR];

    public ZipInputStream(InputStream in) {
        super(new PushbackInputStream(in, 512), new Inflater(true), 512);
        usesDefaultInflater = true;
    }

    public ZipEntry getNextEntry() throws IOException {
        ensureOpen();
        if (entry != null) {
            closeEntry();
        }
        crc.reset();
        inf.reset();
        entry = readLocalHeader();
        if (entry == null) {
            return null;
        }
        if (entry.method == STORED) {
            remaining = entry.size;
        }
        entryEnded = false;
        return entry;
    }

    public void closeEntry() throws IOException {
        ensureOpen();
        byte[] skipBuf = new byte[512];
        while (read(skipBuf, 0, skipBuf.length) != -1) {
        }
        entryEnded = true;
    }

    public int available() throws IOException {
        ensureOpen();
        return entryEnded || entry == null ? 0 : 1;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        ensureOpen();
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return 0;
        }
        if (entry == null || entryEnded) {
            return -1;
        }
        if (entry.method == DEFLATED) {
            int n = super.read(b, off, len);
            if (n == -1) {
                finishEntry();
                return -1;
            }
            crc.update(b, off, n);
            return n;
        }
        if (remaining <= 0) {
            finishEntry();
            return -1;
        }
        int n = in.read(b, off, (int) Math.min(len, remaining));
        if (n == -1) {
            throw new ZipException("unexpected EOF");
        }
        crc.update(b, off, n);
        remaining -= n;
        return n;
    }

    public long skip(long n) throws IOException {
        if (n < 0) {
            throw new IllegalArgumentException("negative skip length");
        }
        ensureOpen();
        byte[] b = new byte[512];
        long total = 0;
        while (total < n) {
            int r = read(b, 0, (int) Math.min(b.length, n - total));
            if (r == -1) {
                break;
            }
            total += r;
        }
        return total;
    }

    protected ZipEntry createZipEntry(String name) {
        return new ZipEntry(name);
    }

    private ZipEntry readLocalHeader() throws IOException {
        if (!readFully(header, 0, LOCHDR, true)) {
            return null;
        }
        if (ZipText.u32(header, 0) != LOCSIG) {
            return null;
        }
        int nameLength = ZipText.u16(header, LOCNAM);
        if (nameLength == 0) {
            throw new ZipException("missing entry name");
        }
        byte[] name = new byte[nameLength];
        readFully(name, 0, nameLength, false);
        ZipEntry e = createZipEntry(ZipText.decode(name, 0, nameLength));
        e.flag = ZipText.u16(header, LOCFLG);
        e.method = ZipText.u16(header, LOCHOW);
        e.dosTime = ZipText.u32(header, LOCTIM);
        if (e.method != STORED && e.method != DEFLATED) {
            throw new ZipException("invalid compression method");
        }
        if ((e.flag & EXT_FLAG) == 0) {
            e.crc = ZipText.u32(header, LOCCRC);
            e.csize = ZipText.u32(header, LOCSIZ);
            e.size = ZipText.u32(header, LOCLEN);
        } else if (e.method != DEFLATED) {
            throw new ZipException("only DEFLATED entries can have EXT descriptor");
        }
        int extraLength = ZipText.u16(header, LOCEXT);
        if (extraLength > 0) {
            byte[] extra = new byte[extraLength];
            readFully(extra, 0, extraLength, false);
            e.extra = extra;
        }
        return e;
    }

    // At the end of an entry's data: gives back what the inflater read past it, reads the
    // data descriptor when there is one, and checks size and CRC.
    private void finishEntry() throws IOException {
        entryEnded = true;
        ZipEntry e = entry;
        if (e.method == DEFLATED) {
            int n = inf.getRemaining();
            if (n > 0) {
                ((PushbackInputStream) in).unread(buf, len - n, n);
            }
            if ((e.flag & EXT_FLAG) != 0) {
                byte[] ext = new byte[EXTHDR];
                readFully(ext, 0, 12, false);
                if (ZipText.u32(ext, 0) == EXTSIG) {
                    readFully(ext, 12, 4, false);
                    e.crc = ZipText.u32(ext, EXTCRC);
                    e.csize = ZipText.u32(ext, EXTSIZ);
                    e.size = ZipText.u32(ext, EXTLEN);
                } else {
                    e.crc = ZipText.u32(ext, 0);
                    e.csize = ZipText.u32(ext, 4);
                    e.size = ZipText.u32(ext, 8);
                }
            }
            if (e.size != (inf.getBytesWritten() & 0xffffffffL)) {
                throw new ZipException("invalid entry size (expected " + e.size + " but got "
                        + inf.getBytesWritten() + " bytes)");
            }
            if (e.csize != (inf.getBytesRead() & 0xffffffffL)) {
                throw new ZipException("invalid entry compressed size (expected " + e.csize + " but got "
                        + inf.getBytesRead() + " bytes)");
            }
        }
        if (e.crc != crc.getValue()) {
            throw new ZipException("invalid entry CRC (expected 0x" + Long.toHexString(e.crc) + " but got 0x"
                    + Long.toHexString(crc.getValue()) + ")");
        }
    }

    // Reads exactly len bytes; at a clean end before the first byte returns false when
    // that is allowed, and any other short read is an EOFException.
    private boolean readFully(byte[] b, int off, int len, boolean endAllowed) throws IOException {
        int done = 0;
        while (done < len) {
            int n = in.read(b, off + done, len - done);
            if (n == -1) {
                if (done == 0 && endAllowed) {
                    return false;
                }
                throw new EOFException("Unexpected end of ZLIB input stream");
            }
            done += n;
        }
        return true;
    }
}
