import java.io.*;
import java.util.Enumeration;
import java.util.jar.*;
import java.util.zip.*;

// The zip side of the interoperability test: each command reads or writes files with
// java.util.zip, so that other tools can check what it wrote and give it what they wrote.
public class ZipTool {
    static byte[] read(String path) throws IOException {
        return readAll(new FileInputStream(path));
    }

    static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buf = new byte[4096];
        int n;
        while ((n = in.read(buf)) != -1) out.write(buf, 0, n);
        in.close();
        return out.toByteArray();
    }

    static void write(String path, byte[] b) throws IOException {
        FileOutputStream out = new FileOutputStream(path);
        out.write(b);
        out.close();
    }

    static String crc(byte[] b) {
        CRC32 c = new CRC32();
        c.update(b);
        return Long.toHexString(c.getValue());
    }

    // Feeds the deflater in pieces of the given size.
    static byte[] deflate(byte[] in, int level, byte[] dict, int piece) {
        Deflater d = new Deflater(level);
        if (dict != null) d.setDictionary(dict);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buf = new byte[1000];
        for (int at = 0; at < in.length; at += piece) {
            d.setInput(in, at, Math.min(piece, in.length - at));
            while (!d.needsInput()) out.write(buf, 0, d.deflate(buf));
        }
        d.finish();
        while (!d.finished()) out.write(buf, 0, d.deflate(buf));
        d.end();
        return out.toByteArray();
    }

    static byte[] inflate(byte[] in, byte[] dict, int piece) throws DataFormatException {
        Inflater f = new Inflater();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buf = new byte[1000];
        int at = 0;
        while (!f.finished()) {
            if (f.needsDictionary()) f.setDictionary(dict);
            if (f.needsInput()) {
                if (at == in.length) throw new DataFormatException("truncated");
                int n = Math.min(piece, in.length - at);
                f.setInput(in, at, n);
                at += n;
            }
            out.write(buf, 0, f.inflate(buf));
        }
        f.end();
        return out.toByteArray();
    }

    public static void main(String[] a) throws Exception {
        String cmd = a[0];
        if (cmd.equals("deflate")) {
            byte[] dict = a.length > 4 ? read(a[4]) : null;
            write(a[3], deflate(read(a[2]), Integer.parseInt(a[1]), dict, 7));
        } else if (cmd.equals("inflate")) {
            byte[] dict = a.length > 3 ? read(a[3]) : null;
            write(a[2], inflate(read(a[1]), dict, 5));
        } else if (cmd.equals("gzip")) {
            GZIPOutputStream out = new GZIPOutputStream(new FileOutputStream(a[2]));
            out.write(read(a[1]));
            out.close();
        } else if (cmd.equals("gunzip")) {
            write(a[2], readAll(new GZIPInputStream(new FileInputStream(a[1]))));
        } else if (cmd.equals("sums")) {
            for (int i = 1; i < a.length; i++) {
                byte[] b = read(a[i]);
                Adler32 ad = new Adler32();
                ad.update(b);
                System.out.println(crc(b) + " " + Long.toHexString(ad.getValue()));
            }
        } else if (cmd.equals("zip")) {
            Manifest m = new Manifest();
            m.getMainAttributes().put(Attributes.Name.MANIFEST_VERSION, "1.0");
            m.getMainAttributes().put(Attributes.Name.MAIN_CLASS, "some.Main");
            JarOutputStream out = new JarOutputStream(new FileOutputStream(a[1]), m);
            for (int i = 2; i < a.length; i++) {
                byte[] b = read(a[i]);
                ZipEntry e = new ZipEntry("files/" + new File(a[i]).getName());
                if (i % 2 == 0) {
                    e.setMethod(ZipEntry.STORED);
                    e.setSize(b.length);
                    CRC32 c = new CRC32();
                    c.update(b);
                    e.setCrc(c.getValue());
                }
                out.putNextEntry(e);
                out.write(b);
                out.closeEntry();
            }
            out.close();
        } else if (cmd.equals("list")) {
            // Each entry through ZipFile and through ZipInputStream, which must agree.
            JarFile z = new JarFile(a[1]);
            Manifest m = z.getManifest();
            System.out.println("main-class " + (m == null ? null : m.getMainAttributes().getValue("Main-Class")));
            for (Enumeration<JarEntry> en = z.entries(); en.hasMoreElements();) {
                JarEntry e = en.nextElement();
                byte[] b = readAll(z.getInputStream(e));
                System.out.println(e.getName() + " " + b.length + " " + crc(b));
            }
            z.close();
            JarInputStream in = new JarInputStream(new FileInputStream(a[1]));
            Manifest sm = in.getManifest();
            System.out.println("main-class " + (sm == null ? null : sm.getMainAttributes().getValue("Main-Class")));
            ZipEntry e;
            while ((e = in.getNextEntry()) != null) {
                byte[] b = readAll(new FilterInputStream(in) {
                    public void close() {
                    }
                });
                System.out.println(e.getName() + " " + b.length + " " + crc(b));
            }
            in.close();
        }
    }
}
