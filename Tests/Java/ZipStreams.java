import java.io.*;
import java.util.*;
import java.util.zip.*;

// Checksums, deflate and inflate round trips, the gzip and zip streams and the faults of
// bad data, checked against what the data must be (the round trips) and printed for
// comparison with the reference output.
public class ZipStreams {
    static byte[] data(int n, int seed) {
        byte[] b = new byte[n];
        Random r = new Random(seed);
        for (int i = 0; i < n; i++) {
            // Mostly text-like, so that the levels differ in what they find.
            b[i] = (byte) (r.nextInt(4) == 0 ? r.nextInt(256) : 'a' + r.nextInt(6));
        }
        return b;
    }

    static String ascii(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            b.append(c < 128 ? String.valueOf(c) : "\\u" + Integer.toHexString(c));
        }
        return b.toString();
    }

    static String hex(long v) {
        return Long.toHexString(v);
    }

    static void checksums() {
        String[] texts = {"", "a", "abc", "message digest", "The quick brown fox jumps over the lazy dog"};
        for (String t : texts) {
            byte[] b = t.getBytes();
            CRC32 c = new CRC32();
            c.update(b, 0, b.length);
            Adler32 a = new Adler32();
            a.update(b);
            CRC32 c1 = new CRC32();
            for (byte x : b) c1.update(x);
            System.out.println("sum '" + t + "' crc=" + hex(c.getValue()) + " adler=" + hex(a.getValue())
                    + " bytewise=" + (c1.getValue() == c.getValue()));
        }
        byte[] big = data(100000, 7);
        CRC32 c = new CRC32();
        Adler32 a = new Adler32();
        c.update(big, 13, 99000);
        a.update(big, 13, 99000);
        System.out.println("sum big crc=" + hex(c.getValue()) + " adler=" + hex(a.getValue()));
        c.update(big, 0, 0);
        System.out.println("sum after empty update crc=" + hex(c.getValue()));
        c.reset();
        a.reset();
        System.out.println("sum reset crc=" + c.getValue() + " adler=" + a.getValue());
        int[][] bad = {{-1, 1}, {0, -1}, {5, 99996}, {100000, 1}};
        for (int[] r : bad) {
            try {
                c.update(big, r[0], r[1]);
                System.out.println("sum bad region accepted");
            } catch (ArrayIndexOutOfBoundsException e) {
                System.out.println("sum bad region " + r[0] + "," + r[1] + ": AIOOBE");
            }
        }
        try {
            a.update(null, 0, 1);
        } catch (NullPointerException e) {
            System.out.println("sum null: NPE");
        }
    }

    static byte[] deflate(byte[] in, int level, boolean nowrap, int piece) {
        Deflater d = new Deflater(level, nowrap);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buf = new byte[37];
        for (int at = 0; at < in.length; at += piece) {
            d.setInput(in, at, Math.min(piece, in.length - at));
            while (!d.needsInput()) {
                int n = d.deflate(buf);
                out.write(buf, 0, n);
            }
        }
        d.finish();
        while (!d.finished()) {
            int n = d.deflate(buf);
            out.write(buf, 0, n);
        }
        if (d.getTotalIn() != in.length) System.out.println("deflate totalIn wrong: " + d.getTotalIn());
        if (d.getTotalOut() != out.size()) System.out.println("deflate totalOut wrong: " + d.getTotalOut());
        d.end();
        return out.toByteArray();
    }

    static byte[] inflate(byte[] in, boolean nowrap, int piece) throws DataFormatException {
        Inflater f = new Inflater(nowrap);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buf = new byte[29];
        int at = 0;
        while (!f.finished()) {
            if (f.needsInput()) {
                if (at >= in.length) throw new DataFormatException("input ran out");
                int n = Math.min(piece, in.length - at);
                f.setInput(in, at, n);
                at += n;
            }
            int n = f.inflate(buf);
            out.write(buf, 0, n);
        }
        at -= f.getRemaining();
        if (at != in.length) System.out.println("inflate left " + (in.length - at));
        if (f.getTotalOut() != out.size()) System.out.println("inflate totalOut wrong");
        f.end();
        return out.toByteArray();
    }

    static void roundTrips() throws Exception {
        byte[] in = data(20000, 3);
        for (int level = -1; level <= 9; level++) {
            for (int w = 0; w < 2; w++) {
                boolean nowrap = w == 1;
                byte[] z = deflate(in, level, nowrap, level == 5 ? 1 : 4096);
                byte[] back = inflate(z, nowrap, level == 6 ? 1 : 1000);
                System.out.println("level " + level + " nowrap=" + nowrap + " same=" + Arrays.equals(in, back)
                        + (level == 0 ? " stored-size-ok=" + (z.length > in.length) : ""));
            }
        }
        byte[] empty = deflate(new byte[0], -1, false, 1);
        System.out.println("empty stream inflates to " + inflate(empty, false, 100).length + " bytes");
        // A preset dictionary: the inflater asks for it, then goes on.
        byte[] dict = "abcdefabcdef hello dictionary".getBytes();
        Deflater d = new Deflater();
        d.setDictionary(dict);
        byte[] msg = "hello dictionary hello dictionary abcdef".getBytes();
        d.setInput(msg);
        d.finish();
        byte[] z = new byte[200];
        int zl = d.deflate(z);
        System.out.println("dict deflate finished=" + d.finished() + " adler=" + hex(d.getAdler() & 0xffffffffL));
        Inflater f = new Inflater();
        f.setInput(z, 0, zl);
        byte[] out = new byte[200];
        int n = f.inflate(out);
        System.out.println("dict inflate first=" + n + " needsDictionary=" + f.needsDictionary() + " adler="
                + hex(f.getAdler() & 0xffffffffL));
        f.setDictionary(dict);
        n = f.inflate(out);
        System.out.println("dict inflate then=" + new String(out, 0, n) + " finished=" + f.finished());
        try {
            new Inflater().setDictionary(dict);
            System.out.println("dictionary without request accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("dictionary without request: IllegalArgumentException");
        }
        // Output regions that do not fit are refused before anything runs.
        Inflater g = new Inflater();
        g.setInput(z, 0, zl);
        int[][] bad = {{-1, 5}, {0, 201}, {199, 2}, {5, -1}};
        for (int[] r : bad) {
            try {
                g.inflate(out, r[0], r[1]);
                System.out.println("bad output region accepted");
            } catch (ArrayIndexOutOfBoundsException e) {
                System.out.println("inflate region " + r[0] + "," + r[1] + ": AIOOBE");
            }
        }
        g.end();
        g.end();
        try {
            g.inflate(out);
        } catch (NullPointerException e) {
            System.out.println("inflate after end: NPE");
        }
        try {
            g.reset();
        } catch (NullPointerException e) {
            System.out.println("reset after end: NPE");
        }
        // Level and strategy changed in the middle of a stream still give one valid stream.
        Deflater m = new Deflater(1);
        ByteArrayOutputStream mo = new ByteArrayOutputStream();
        byte[] buf = new byte[64];
        byte[] half = data(5000, 11);
        m.setInput(half);
        while (!m.needsInput()) mo.write(buf, 0, m.deflate(buf));
        m.setLevel(9);
        m.setStrategy(Deflater.HUFFMAN_ONLY);
        m.setInput(half);
        while (!m.needsInput()) mo.write(buf, 0, m.deflate(buf));
        m.finish();
        while (!m.finished()) mo.write(buf, 0, m.deflate(buf));
        byte[] both = inflate(mo.toByteArray(), false, 300);
        System.out.println("params changed midway: length=" + both.length + " crc=" + crcOf(both));
    }

    static String crcOf(byte[] b) {
        CRC32 c = new CRC32();
        c.update(b);
        return hex(c.getValue());
    }

    static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buf = new byte[333];
        int n;
        while ((n = in.read(buf)) != -1) out.write(buf, 0, n);
        return out.toByteArray();
    }

    static void streams() throws Exception {
        byte[] in = data(50000, 5);
        ByteArrayOutputStream bo = new ByteArrayOutputStream();
        GZIPOutputStream gz = new GZIPOutputStream(bo);
        gz.write(in, 0, 10);
        gz.write(in, 10, in.length - 10);
        gz.close();
        byte[] g = bo.toByteArray();
        System.out.println("gzip header " + (g[0] & 0xff) + " " + (g[1] & 0xff) + " " + g[2]);
        byte[] back = readAll(new GZIPInputStream(new ByteArrayInputStream(g)));
        System.out.println("gzip same=" + Arrays.equals(in, back));
        // Two members one after the other read as one stream.
        ByteArrayOutputStream two = new ByteArrayOutputStream();
        two.write(g);
        GZIPOutputStream gz2 = new GZIPOutputStream(two);
        gz2.write("tail".getBytes());
        gz2.close();
        byte[] joined = readAll(new GZIPInputStream(new ByteArrayInputStream(two.toByteArray())));
        System.out.println("gzip two members length=" + joined.length + " ends with "
                + new String(joined, joined.length - 4, 4));
        // Single-byte reads through InflaterInputStream over a DeflaterOutputStream.
        ByteArrayOutputStream zo = new ByteArrayOutputStream();
        DeflaterOutputStream dos = new DeflaterOutputStream(zo);
        for (int i = 0; i < 3000; i++) dos.write(in[i]);
        dos.close();
        InflaterInputStream iis = new InflaterInputStream(new ByteArrayInputStream(zo.toByteArray()));
        int count = 0;
        boolean same = true;
        int b;
        while ((b = iis.read()) != -1) {
            same &= (byte) b == in[count];
            count++;
        }
        System.out.println("single bytes count=" + count + " same=" + same + " available=" + iis.available());
        iis.close();
        try {
            iis.read();
        } catch (IOException e) {
            System.out.println("read after close: " + e.getMessage());
        }
        byte[] zz = readAll(new DeflaterInputStream(new ByteArrayInputStream(in)));
        ByteArrayOutputStream io = new ByteArrayOutputStream();
        InflaterOutputStream ios = new InflaterOutputStream(io);
        for (int i = 0; i < zz.length; i += 100) ios.write(zz, i, Math.min(100, zz.length - i));
        ios.close();
        System.out.println("deflater input, inflater output same=" + Arrays.equals(in, io.toByteArray()));
        CheckedInputStream cis = new CheckedInputStream(new ByteArrayInputStream(in), new Adler32());
        readAll(cis);
        System.out.println("checked input adler=" + hex(cis.getChecksum().getValue()));
    }

    static String outcome(Exception e) {
        return e.getClass().getName();
    }

    static void faults() throws Exception {
        byte[] in = data(4000, 9);
        ByteArrayOutputStream bo = new ByteArrayOutputStream();
        GZIPOutputStream gz = new GZIPOutputStream(bo);
        gz.write(in);
        gz.close();
        byte[] g = bo.toByteArray();
        // Every cut of the gzip stream ends in an exception, never a hang.
        int eof = 0, zip = 0, other = 0;
        for (int cut = 0; cut < g.length; cut++) {
            try {
                readAll(new GZIPInputStream(new ByteArrayInputStream(g, 0, cut)));
                other++;
            } catch (EOFException e) {
                eof++;
            } catch (ZipException e) {
                zip++;
            } catch (IOException e) {
                other++;
            }
        }
        System.out.println("gzip cuts: eof=" + eof + " zip=" + zip + " other=" + other);
        // Each byte of the deflate data flipped: an exception or wrong data the trailer finds.
        int detected = 0, silent = 0;
        for (int at = 10; at < g.length - 8; at += 7) {
            byte[] c = g.clone();
            c[at] ^= 0x55;
            try {
                byte[] back = readAll(new GZIPInputStream(new ByteArrayInputStream(c)));
                if (Arrays.equals(back, in)) silent++;
                else System.out.println("corrupt data returned without an exception at " + at);
            } catch (IOException e) {
                detected++;
            }
        }
        System.out.println("gzip flips detected=" + (detected > 0) + " undetected-but-equal=" + silent);
        String[] headers = {"not gzip at all", "\u001f\u008b\u0007"};
        for (String h : headers) {
            try {
                new GZIPInputStream(new ByteArrayInputStream(h.getBytes("ISO-8859-1")));
            } catch (IOException e) {
                System.out.println("header '" + h.length() + "': " + outcome(e) + ": " + e.getMessage());
            }
        }
        byte[] trailer = g.clone();
        trailer[trailer.length - 6] ^= 1;
        try {
            readAll(new GZIPInputStream(new ByteArrayInputStream(trailer)));
        } catch (IOException e) {
            System.out.println("bad trailer: " + outcome(e) + ": " + e.getMessage());
        }
        // Raw Inflater on garbage and on a cut stream.
        Inflater f = new Inflater();
        f.setInput(new byte[] {1, 2, 3, 4, 5, 6, 7, 8});
        try {
            f.inflate(new byte[10]);
        } catch (DataFormatException e) {
            System.out.println("garbage: DataFormatException");
        }
        byte[] z = deflate(in, 6, false, 4096);
        Inflater h = new Inflater();
        h.setInput(z, 0, z.length / 2);
        byte[] out = new byte[in.length];
        int n = 0, r;
        while ((r = h.inflate(out, n, out.length - n)) > 0) n += r;
        System.out.println("half stream: finished=" + h.finished() + " needsInput=" + h.needsInput());
        System.out.println("no input returns " + new Inflater().inflate(new byte[4]));
        try {
            readAll(new InflaterInputStream(new ByteArrayInputStream(z, 0, z.length - 3)));
        } catch (IOException e) {
            System.out.println("cut zlib stream: " + outcome(e) + ": " + e.getMessage());
        }
    }

    static void zips() throws Exception {
        ByteArrayOutputStream bo = new ByteArrayOutputStream();
        ZipOutputStream zo = new ZipOutputStream(bo);
        zo.setComment("archive comment");
        byte[] one = data(30000, 1);
        ZipEntry e = new ZipEntry("dir/one.bin");
        e.setTime(1300000000000L);
        e.setComment("first");
        zo.putNextEntry(e);
        zo.write(one);
        zo.closeEntry();
        ZipEntry s = new ZipEntry("stored.txt");
        byte[] two = "stored bytes\n".getBytes();
        s.setMethod(ZipEntry.STORED);
        s.setSize(two.length);
        CRC32 c = new CRC32();
        c.update(two);
        s.setCrc(c.getValue());
        zo.putNextEntry(s);
        zo.write(two);
        zo.putNextEntry(new ZipEntry("empty/"));
        zo.putNextEntry(new ZipEntry("caf\u00e9.txt"));
        zo.write("unicode name".getBytes());
        try {
            zo.putNextEntry(new ZipEntry("stored.txt"));
        } catch (ZipException x) {
            System.out.println("duplicate: " + x.getMessage());
        }
        try {
            ZipEntry bad = new ZipEntry("bad");
            bad.setMethod(ZipEntry.STORED);
            zo.putNextEntry(bad);
        } catch (ZipException x) {
            System.out.println("stored without sizes: " + x.getMessage());
        }
        zo.close();
        byte[] z = bo.toByteArray();
        ZipInputStream zi = new ZipInputStream(new ByteArrayInputStream(z));
        ZipEntry x;
        while ((x = zi.getNextEntry()) != null) {
            byte[] b = readAll(zi);
            System.out.println("stream entry " + ascii(x.getName()) + " method=" + x.getMethod() + " dir=" + x.isDirectory()
                    + " length=" + b.length + " crc=" + crcOf(b) + " size=" + x.getSize());
        }
        zi.close();
        File f = File.createTempFile("zipstreams", ".zip");
        FileOutputStream fo = new FileOutputStream(f);
        fo.write(z);
        fo.close();
        ZipFile zf = new ZipFile(f);
        System.out.println("file entries=" + zf.size() + " comment=" + zf.getComment());
        for (Enumeration<? extends ZipEntry> en = zf.entries(); en.hasMoreElements();) {
            ZipEntry y = en.nextElement();
            byte[] b = readAll(zf.getInputStream(y));
            System.out.println("file entry " + ascii(y.getName()) + " size=" + y.getSize() + " crc=" + hex(y.getCrc())
                    + " read-crc=" + crcOf(b) + " comment=" + y.getComment()
                    + (y.getName().equals("dir/one.bin") ? " time=" + y.getTime() : ""));
        }
        System.out.println("getEntry empty -> " + zf.getEntry("empty") + ", missing -> " + zf.getEntry("nope"));
        zf.close();
        try {
            zf.size();
        } catch (IllegalStateException y) {
            System.out.println("closed: " + y.getMessage());
        }
        // Not a zip, and a zip cut short: ZipException, never a crash.
        FileOutputStream junk = new FileOutputStream(f);
        junk.write(data(3000, 2));
        junk.close();
        try {
            new ZipFile(f);
        } catch (ZipException y) {
            System.out.println("junk file: ZipException");
        }
        int failures = 0;
        for (int cut = 0; cut < z.length; cut += 97) {
            try {
                ZipInputStream cutStream = new ZipInputStream(new ByteArrayInputStream(z, 0, cut));
                while (cutStream.getNextEntry() != null) readAll(cutStream);
            } catch (IOException y) {
                failures++;
            }
        }
        System.out.println("zip stream cuts failing: " + (failures > 0));
        // ZipFile over a file cut short, or with its directory's bytes flipped: what opening
        // and reading each entry ends in.
        TreeMap<String, Integer> outcomes = new TreeMap<String, Integer>();
        for (int variant = 0; variant < z.length; variant += 37) {
            byte[] bad = variant % 2 == 0 ? Arrays.copyOf(z, variant) : z.clone();
            if (variant % 2 == 1) bad[variant] ^= 0x5a;
            FileOutputStream bo2 = new FileOutputStream(f);
            bo2.write(bad);
            bo2.close();
            String what;
            try {
                ZipFile bz = new ZipFile(f);
                for (Enumeration<? extends ZipEntry> en = bz.entries(); en.hasMoreElements();) {
                    InputStream is = bz.getInputStream(en.nextElement());
                    if (is != null) readAll(is);
                }
                bz.close();
                what = "ok";
            } catch (Exception y) {
                what = y.getClass().getName();
            }
            Integer n = outcomes.get(what);
            outcomes.put(what, n == null ? 1 : n + 1);
        }
        System.out.println("damaged zip files: " + outcomes);
        f.delete();
    }

    public static void main(String[] args) throws Exception {
        checksums();
        roundTrips();
        streams();
        faults();
        zips();
    }
}
