import java.io.*;
import java.security.MessageDigest;
import java.util.zip.*;

/**
 * Data kernels for comparing VMs: deflating and inflating 10 MB, the SHA-1 of 10 MB, and
 * writing and reading back a graph of 100,000 objects through the object streams. Run as
 *
 *     DataKernels NAME
 *
 * Each kernel runs once at a tenth of the size to warm up, then at full size timed with
 * System.nanoTime, and prints "NAME MS CHECKSUM"; the checksum depends only on the work.
 */
public class DataKernels {
    static final int MEGABYTES = 10;

    public static void main(String[] args) throws Exception {
        String name = args[0];
        if (run(name, 10) == null) {
            System.err.println("unknown kernel: " + name);
            System.exit(2);
        }
        long start = System.nanoTime();
        String checksum = run(name, 1);
        long elapsed = System.nanoTime() - start;
        System.out.println(name + " " + (elapsed / 1000000L) + " " + checksum);
    }

    // Text-like bytes that compress about as ordinary files do.
    static byte[] data(int size) {
        byte[] b = new byte[size];
        int x = 12345;
        for (int i = 0; i < size; i++) {
            x = x * 1103515245 + 12345;
            int r = (x >>> 16) & 0x7fff;
            b[i] = (byte) (r % 8 == 0 ? r : "the quick brown fox jumps over the lazy dog ".charAt(r % 44));
        }
        return b;
    }

    static String run(String name, int divisor) throws Exception {
        int size = MEGABYTES * 1024 * 1024 / divisor;
        if (name.equals("deflate")) return deflate(data(size));
        if (name.equals("inflate")) return inflate(divisor);
        if (name.equals("sha1")) return sha1(data(size));
        if (name.equals("serialize")) return serialize(100000 / divisor);
        return null;
    }

    static String deflate(byte[] in) {
        Deflater d = new Deflater();
        d.setInput(in);
        d.finish();
        byte[] buf = new byte[65536];
        long total = 0;
        while (!d.finished()) total += d.deflate(buf);
        d.end();
        return String.valueOf(total > 0 && total < in.length);
    }

    static byte[] compressed;

    static String inflate(int divisor) throws Exception {
        // The input is made and compressed before the timed run starts, in the warm-up.
        if (divisor != 1 || compressed == null) {
            byte[] in = data(MEGABYTES * 1024 * 1024);
            ByteArrayOutputStream bo = new ByteArrayOutputStream();
            DeflaterOutputStream out = new DeflaterOutputStream(bo);
            out.write(in);
            out.close();
            compressed = bo.toByteArray();
            if (divisor != 1) return "warm";
        }
        Inflater f = new Inflater();
        f.setInput(compressed);
        byte[] buf = new byte[65536];
        long total = 0;
        CRC32 crc = new CRC32();
        while (!f.finished()) {
            int n = f.inflate(buf);
            crc.update(buf, 0, n);
            total += n;
        }
        f.end();
        return total + ":" + Long.toHexString(crc.getValue());
    }

    static String sha1(byte[] in) throws Exception {
        MessageDigest md = MessageDigest.getInstance("SHA-1");
        for (int at = 0; at < in.length; at += 8192) md.update(in, at, Math.min(8192, in.length - at));
        byte[] h = md.digest();
        StringBuilder s = new StringBuilder();
        for (int i = 0; i < 4; i++) s.append(Integer.toHexString(h[i] & 0xff));
        return s.toString();
    }

    static String serialize(int count) throws Exception {
        Item[] items = new Item[count];
        for (int i = 0; i < count; i++) {
            items[i] = new Item(i, i % 3 == 0 ? "label" + (i % 100) : null, i > 0 ? items[i / 2] : null);
        }
        ByteArrayOutputStream bo = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bo);
        out.writeObject(items);
        out.close();
        Item[] back = (Item[]) new ObjectInputStream(new ByteArrayInputStream(bo.toByteArray())).readObject();
        long sum = 0;
        for (int i = 0; i < back.length; i++) sum += back[i].id + (back[i].parent == null ? 0 : back[i].parent.id);
        return bo.size() + ":" + sum;
    }
}

class Item implements Serializable {
    private static final long serialVersionUID = 1L;
    int id;
    double weight;
    String label;
    Item parent;

    Item(int id, String label, Item parent) {
        this.id = id;
        this.weight = id * 0.5;
        this.label = label;
        this.parent = parent;
    }
}
