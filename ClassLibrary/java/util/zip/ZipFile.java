package java.util.zip;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.RandomAccessFile;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.NoSuchElementException;

/**
 * Reads a zip file through its central directory: the entries are listed once when the
 * file opens, and each entry's data is read from its local header on demand.
 */
public class ZipFile implements ZipConstants, java.io.Closeable {
    public static final int OPEN_READ = 1;
    public static final int OPEN_DELETE = 4;

    private static final int MAX_COMMENT = 0xffff;

    private final String name;
    private final File file;
    private final boolean deleteOnClose;
    private RandomAccessFile raf;
    private final ArrayList<ZipEntry> entries = new ArrayList<ZipEntry>();
    private final HashMap<String, ZipEntry> byName = new HashMap<String, ZipEntry>();
    // The regions of the entry streams still open, closed with the file.
    private final ArrayList<ZipFileRegion> regions = new ArrayList<ZipFileRegion>();
    private String comment;

    public ZipFile(String name) throws IOException {
        this(new File(name), OPEN_READ);
    }

    public ZipFile(File file) throws IOException {
        this(file, OPEN_READ);
    }

    public ZipFile(File file, int mode) throws IOException {
        if ((mode & OPEN_READ) == 0 || (mode & ~(OPEN_READ | OPEN_DELETE)) != 0) {
            throw new IllegalArgumentException("Illegal mode: 0x" + Integer.toHexString(mode));
        }
        this.name = file.getPath();
        this.file = file;
        this.deleteOnClose = (mode & OPEN_DELETE) != 0;
        raf = new RandomAccessFile(file, "r");
        try {
            readCentralDirectory();
        } catch (IOException e) {
            raf.close();
            throw e;
        }
    }

    private void ensureOpen() {
        if (raf == null) {
            throw new IllegalStateException("zip file closed");
        }
    }

    public String getName() {
        return name;
    }

    public String getComment() {
        ensureOpen();
        return comment;
    }

    public int size() {
        ensureOpen();
        return entries.size();
    }

    public ZipEntry getEntry(String entryName) {
        if (entryName == null) {
            throw new NullPointerException("name");
        }
        ensureOpen();
        ZipEntry e = byName.get(entryName);
        if (e == null && !entryName.endsWith("/")) {
            e = byName.get(entryName + "/");
        }
        return e == null ? null : (ZipEntry) e.clone();
    }

    public Enumeration<? extends ZipEntry> entries() {
        ensureOpen();
        return new Enumeration<ZipEntry>() {
            private int next;

            public boolean hasMoreElements() {
                ensureOpen();
                return next < entries.size();
            }

            public ZipEntry nextElement() {
                ensureOpen();
                if (next >= entries.size()) {
                    throw new NoSuchElementException();
                }
                return (ZipEntry) entries.get(next++).clone();
            }
        };
    }

    public InputStream getInputStream(ZipEntry entry) throws IOException {
        if (entry == null) {
            throw new NullPointerException("entry");
        }
        ensureOpen();
        ZipEntry e = byName.get(entry.name);
        if (e == null) {
            return null;
        }
        long start;
        synchronized (this) {
            byte[] h = new byte[LOCHDR];
            raf.seek(e.offset);
            raf.readFully(h);
            if (ZipText.u32(h, 0) != LOCSIG) {
                throw new ZipException("invalid LOC header (bad signature)");
            }
            start = e.offset + LOCHDR + ZipText.u16(h, LOCNAM) + ZipText.u16(h, LOCEXT);
        }
        if (start + e.csize > raf.length()) {
            throw new ZipException("invalid LOC header (bad entry size)");
        }
        ZipFileRegion region = new ZipFileRegion(this, start, e.csize);
        synchronized (regions) {
            regions.add(region);
        }
        if (e.method == ZipEntry.DEFLATED) {
            return new ZipFileInflaterStream(region, e.size);
        }
        return region;
    }

    void regionClosed(ZipFileRegion region) {
        synchronized (regions) {
            regions.remove(region);
        }
    }

    synchronized int readAt(long position, byte[] b, int off, int len) throws IOException {
        ensureOpen();
        raf.seek(position);
        return raf.read(b, off, len);
    }

    public void close() throws IOException {
        synchronized (this) {
            if (raf == null) {
                return;
            }
            raf.close();
            raf = null;
        }
        ArrayList<ZipFileRegion> open;
        synchronized (regions) {
            open = new ArrayList<ZipFileRegion>(regions);
            regions.clear();
        }
        for (int i = 0; i < open.size(); i++) {
            open.get(i).close();
        }
        if (deleteOnClose) {
            file.delete();
        }
    }

    protected void finalize() throws IOException {
        close();
    }

    // Finds the end record by its signature, searching back over the longest comment,
    // then reads every central header it counts.
    private void readCentralDirectory() throws IOException {
        long length = raf.length();
        int window = (int) Math.min(length, ENDHDR + MAX_COMMENT);
        byte[] tail = new byte[window];
        raf.seek(length - window);
        raf.readFully(tail);
        int end = -1;
        for (int i = window - ENDHDR; i >= 0; i--) {
            if (ZipText.u32(tail, i) == ENDSIG && i + ENDHDR + ZipText.u16(tail, i + ENDCOM) <= window) {
                end = i;
                break;
            }
        }
        if (end < 0) {
            throw new ZipException("zip END header not found");
        }
        int count = ZipText.u16(tail, end + ENDTOT);
        long size = ZipText.u32(tail, end + ENDSIZ);
        long offset = ZipText.u32(tail, end + ENDOFF);
        int commentLength = ZipText.u16(tail, end + ENDCOM);
        if (commentLength > 0) {
            comment = ZipText.decode(tail, end + ENDHDR, commentLength);
        }
        long endPosition = length - window + end;
        if (offset + size > endPosition || size < (long) count * CENHDR) {
            throw new ZipException("invalid END header (bad central directory offset)");
        }
        byte[] dir = new byte[(int) size];
        raf.seek(offset);
        raf.readFully(dir);
        int at = 0;
        for (int i = 0; i < count; i++) {
            if (at + CENHDR > dir.length || ZipText.u32(dir, at) != CENSIG) {
                throw new ZipException("invalid CEN header (bad signature)");
            }
            int nameLength = ZipText.u16(dir, at + CENNAM);
            int extraLength = ZipText.u16(dir, at + CENEXT);
            int textLength = ZipText.u16(dir, at + CENCOM);
            int next = at + CENHDR + nameLength + extraLength + textLength;
            if (next > dir.length) {
                throw new ZipException("invalid CEN header (bad header size)");
            }
            ZipEntry e = new ZipEntry(ZipText.decode(dir, at + CENHDR, nameLength));
            e.flag = ZipText.u16(dir, at + CENFLG);
            e.method = ZipText.u16(dir, at + CENHOW);
            if (e.method != ZipEntry.STORED && e.method != ZipEntry.DEFLATED) {
                throw new ZipException("invalid CEN header (bad compression method: " + e.method + ")");
            }
            e.dosTime = ZipText.u32(dir, at + CENTIM);
            e.crc = ZipText.u32(dir, at + CENCRC);
            e.csize = ZipText.u32(dir, at + CENSIZ);
            e.size = ZipText.u32(dir, at + CENLEN);
            e.offset = ZipText.u32(dir, at + CENOFF);
            if (e.offset + LOCHDR > endPosition) {
                throw new ZipException("invalid CEN header (bad local header offset)");
            }
            if (extraLength > 0) {
                e.extra = new byte[extraLength];
                System.arraycopy(dir, at + CENHDR + nameLength, e.extra, 0, extraLength);
            }
            if (textLength > 0) {
                e.comment = ZipText.decode(dir, at + CENHDR + nameLength + extraLength, textLength);
            }
            entries.add(e);
            if (!byName.containsKey(e.name)) {
                byName.put(e.name, e);
            }
            at = next;
        }
    }
}
