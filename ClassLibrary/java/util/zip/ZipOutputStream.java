package java.util.zip;

import java.io.IOException;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.HashSet;

/**
 * Writes a zip file: each entry's local header and data (deflated entries followed by a
 * data descriptor, since their sizes are known only afterwards), then the central
 * directory and its end record.
 */
public class ZipOutputStream extends DeflaterOutputStream implements ZipConstants {
    public static final int STORED = ZipEntry.STORED;
    public static final int DEFLATED = ZipEntry.DEFLATED;

    private static final int EXT_FLAG = 8;
    private static final int UTF8_FLAG = 0x800;

    private final ArrayList<ZipEntry> entries = new ArrayList<ZipEntry>();
    private final HashSet<String> names = new HashSet<String>();
    private final CRC32 crc = new CRC32();
    private ZipEntry current;
    private long written;
    private long entryStart;
    private int method = DEFLATED;
    private byte[] comment;
    private boolean finished;
    private boolean closed;

    public ZipOutputStream(OutputStream out) {
        super(out, new Deflater(Deflater.DEFAULT_COMPRESSION, true));
        usesDefaultDeflater = true;
    }

    private void ensureOpen() throws IOException {
        if (closed) {
            throw new IOException("Stream closed");
        }
    }

    public void setComment(String comment) {
        if (comment != null) {
            this.comment = ZipText.encode(comment);
            if (this.comment.length > 0xffff) {
                throw new IllegalArgumentException("ZIP file comment too long.");
            }
        } else {
            this.comment = null;
        }
    }

    public void setMethod(int method) {
        if (method != DEFLATED && method != STORED) {
            throw new IllegalArgumentException("invalid compression method");
        }
        this.method = method;
    }

    public void setLevel(int level) {
        def.setLevel(level);
    }

    public void putNextEntry(ZipEntry e) throws IOException {
        ensureOpen();
        if (current != null) {
            closeEntry();
        }
        e = new ZipEntry(e);
        if (e.dosTime == -1) {
            e.setTime(System.currentTimeMillis());
        }
        if (e.method == -1) {
            e.method = method;
        }
        e.flag = 0;
        if (e.method == DEFLATED) {
            if (e.size == -1 || e.csize == -1 || e.crc == -1) {
                e.flag = EXT_FLAG;
            }
        } else {
            if (e.size == -1) {
                e.size = e.csize;
            } else if (e.csize == -1) {
                e.csize = e.size;
            } else if (e.size != e.csize) {
                throw new ZipException("STORED entry where compressed != uncompressed size");
            }
            if (e.size == -1 || e.crc == -1) {
                throw new ZipException("STORED entry missing size, compressed size, or crc-32");
            }
        }
        if (!names.add(e.name)) {
            throw new ZipException("duplicate entry: " + e.name);
        }
        if (!ZipText.isAscii(ZipText.encode(e.name))) {
            e.flag |= UTF8_FLAG;
        }
        e.offset = written;
        writeLocalHeader(e);
        entryStart = written;
        crc.reset();
        current = e;
    }

    public void closeEntry() throws IOException {
        ensureOpen();
        ZipEntry e = current;
        if (e == null) {
            return;
        }
        if (e.method == DEFLATED) {
            def.finish();
            while (!def.finished()) {
                deflate();
            }
            if ((e.flag & EXT_FLAG) == 0) {
                if (e.size != def.getBytesRead()) {
                    throw new ZipException("invalid entry size (expected " + e.size + " but got "
                            + def.getBytesRead() + " bytes)");
                }
                if (e.csize != def.getBytesWritten()) {
                    throw new ZipException("invalid entry compressed size (expected " + e.csize + " but got "
                            + def.getBytesWritten() + " bytes)");
                }
                if (e.crc != crc.getValue()) {
                    throw new ZipException("invalid entry CRC-32 (expected 0x" + Long.toHexString(e.crc)
                            + " but got 0x" + Long.toHexString(crc.getValue()) + ")");
                }
            } else {
                e.size = def.getBytesRead();
                e.csize = def.getBytesWritten();
                e.crc = crc.getValue();
                writeDataDescriptor(e);
            }
            def.reset();
        } else {
            if (e.size != written - entryStart) {
                throw new ZipException("invalid entry size (expected " + e.size + " but got "
                        + (written - entryStart) + " bytes)");
            }
            if (e.crc != crc.getValue()) {
                throw new ZipException("invalid entry crc-32 (expected 0x" + Long.toHexString(e.crc)
                        + " but got 0x" + Long.toHexString(crc.getValue()) + ")");
            }
        }
        entries.add(e);
        current = null;
    }

    public synchronized void write(byte[] b, int off, int len) throws IOException {
        ensureOpen();
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return;
        }
        if (current == null) {
            throw new ZipException("no current ZIP entry");
        }
        if (current.method == DEFLATED) {
            super.write(b, off, len);
        } else {
            if (written - entryStart + len > current.size) {
                throw new ZipException("attempt to write past end of STORED entry");
            }
            writeRaw(b, off, len);
        }
        crc.update(b, off, len);
    }

    protected void deflate() throws IOException {
        int n = def.deflate(buf, 0, buf.length);
        if (n > 0) {
            writeRaw(buf, 0, n);
        }
    }

    public void finish() throws IOException {
        ensureOpen();
        if (finished) {
            return;
        }
        if (current != null) {
            closeEntry();
        }
        long start = written;
        for (int i = 0; i < entries.size(); i++) {
            writeCentralHeader(entries.get(i));
        }
        writeEnd(start, written - start);
        finished = true;
    }

    public void close() throws IOException {
        if (!closed) {
            try {
                finish();
            } finally {
                def.end();
                out.close();
                closed = true;
            }
        }
    }

    private void writeLocalHeader(ZipEntry e) throws IOException {
        byte[] name = ZipText.encode(e.name);
        byte[] extra = e.extra == null ? new byte[0] : e.extra;
        boolean ext = (e.flag & EXT_FLAG) != 0;
        byte[] h = new byte[LOCHDR];
        ZipText.put32(h, 0, LOCSIG);
        ZipText.put16(h, LOCVER, e.method == DEFLATED ? 20 : 10);
        ZipText.put16(h, LOCFLG, e.flag);
        ZipText.put16(h, LOCHOW, e.method);
        ZipText.put32(h, LOCTIM, e.dosTime);
        ZipText.put32(h, LOCCRC, ext ? 0 : e.crc);
        ZipText.put32(h, LOCSIZ, ext ? 0 : e.csize);
        ZipText.put32(h, LOCLEN, ext ? 0 : e.size);
        ZipText.put16(h, LOCNAM, name.length);
        ZipText.put16(h, LOCEXT, extra.length);
        writeRaw(h, 0, h.length);
        writeRaw(name, 0, name.length);
        writeRaw(extra, 0, extra.length);
    }

    private void writeDataDescriptor(ZipEntry e) throws IOException {
        byte[] h = new byte[EXTHDR];
        ZipText.put32(h, 0, EXTSIG);
        ZipText.put32(h, EXTCRC, e.crc);
        ZipText.put32(h, EXTSIZ, e.csize);
        ZipText.put32(h, EXTLEN, e.size);
        writeRaw(h, 0, h.length);
    }

    private void writeCentralHeader(ZipEntry e) throws IOException {
        byte[] name = ZipText.encode(e.name);
        byte[] extra = e.extra == null ? new byte[0] : e.extra;
        byte[] text = e.comment == null ? new byte[0] : ZipText.encode(e.comment);
        int textLength = Math.min(text.length, 0xffff);
        int version = e.method == DEFLATED ? 20 : 10;
        byte[] h = new byte[CENHDR];
        ZipText.put32(h, 0, CENSIG);
        ZipText.put16(h, CENVEM, version);
        ZipText.put16(h, CENVER, version);
        ZipText.put16(h, CENFLG, e.flag);
        ZipText.put16(h, CENHOW, e.method);
        ZipText.put32(h, CENTIM, e.dosTime);
        ZipText.put32(h, CENCRC, e.crc);
        ZipText.put32(h, CENSIZ, e.csize);
        ZipText.put32(h, CENLEN, e.size);
        ZipText.put16(h, CENNAM, name.length);
        ZipText.put16(h, CENEXT, extra.length);
        ZipText.put16(h, CENCOM, textLength);
        ZipText.put32(h, CENOFF, e.offset);
        writeRaw(h, 0, h.length);
        writeRaw(name, 0, name.length);
        writeRaw(extra, 0, extra.length);
        writeRaw(text, 0, textLength);
    }

    private void writeEnd(long offset, long length) throws IOException {
        int count = entries.size();
        if (count > 0xffff) {
            throw new ZipException("too many entries: " + count);
        }
        byte[] h = new byte[ENDHDR];
        ZipText.put32(h, 0, ENDSIG);
        ZipText.put16(h, ENDSUB, count);
        ZipText.put16(h, ENDTOT, count);
        ZipText.put32(h, ENDSIZ, length);
        ZipText.put32(h, ENDOFF, offset);
        int commentLength = comment == null ? 0 : comment.length;
        ZipText.put16(h, ENDCOM, commentLength);
        writeRaw(h, 0, h.length);
        if (commentLength > 0) {
            writeRaw(comment, 0, commentLength);
        }
    }

    private void writeRaw(byte[] b, int off, int len) throws IOException {
        out.write(b, off, len);
        written += len;
    }
}
