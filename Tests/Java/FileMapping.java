import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.MappedByteBuffer;
import java.nio.ReadOnlyBufferException;

// Files mapped into memory through the channel of a RandomAccessFile or FileInputStream:
// read-only, shared and private mappings at page and non-page offsets, a read-only
// mapping cut at the end of the file, a writable one that grows it, and release.
public class FileMapping {
    static byte pattern(long i) {
        return (byte) (i * 7 + (i >> 8));
    }

    static byte[] contents(File file) throws IOException {
        FileInputStream in = new FileInputStream(file);
        byte[] bytes = new byte[(int) file.length()];
        int n = 0;
        while (n < bytes.length) {
            n += in.read(bytes, n, bytes.length - n);
        }
        in.close();
        return bytes;
    }

    public static void main(String[] args) throws Exception {
        File file = File.createTempFile("mapped", ".bin");
        file.deleteOnExit();
        RandomAccessFile raf = new RandomAccessFile(file, "rw");
        byte[] data = new byte[10000];
        for (int i = 0; i < data.length; i++) {
            data[i] = pattern(i);
        }
        raf.write(data);
        orvo.nio.channels.FileChannelImpl channel = raf.getChannel();

        long[][] regions = {{0, 10000}, {4096, 100}, {4097, 5000}, {9999, 1}, {5000, 1000000}, {10000, 10}, {20000, 5}};
        for (long[] r : regions) {
            MappedByteBuffer b = channel.map(true, false, r[0], r[1]);
            boolean same = true;
            for (int i = 0; i < b.capacity(); i++) {
                if (b.get(i) != pattern(r[0] + i)) {
                    same = false;
                }
            }
            System.out.println("read-only " + r[0] + "+" + r[1] + ": capacity " + b.capacity() + " same " + same
                    + " read-only " + b.isReadOnly());
        }

        MappedByteBuffer shared = channel.map(false, false, 4097, 3);
        shared.put(0, (byte) 'a').put(1, (byte) 'b').put(2, (byte) 'c');
        shared.force();
        byte[] after = contents(file);
        System.out.println("shared write: " + (char) after[4097] + (char) after[4098] + (char) after[4099]
                + " neighbours kept " + (after[4096] == pattern(4096) && after[4100] == pattern(4100)));

        MappedByteBuffer copy = channel.map(false, true, 0, 4);
        copy.put(0, (byte) 'z');
        System.out.println("private write: buffer " + (char) copy.get(0) + " file kept " + (contents(file)[0] == pattern(0)));

        MappedByteBuffer grown = channel.map(false, false, 12000, 10);
        grown.put(9, (byte) 'q');
        byte[] longer = contents(file);
        System.out.println("writable beyond end: file length " + file.length() + " last " + (char) longer[12009]
                + " gap zero " + (longer[11000] == 0));

        MappedByteBuffer readOnly = channel.map(true, false, 0, 10);
        try {
            readOnly.put(0, (byte) 1);
            System.out.println("read-only put: allowed");
        } catch (ReadOnlyBufferException e) {
            System.out.println("read-only put: ReadOnlyBufferException");
        }
        channel.unmap(readOnly);
        System.out.println("after unmap: capacity " + readOnly.capacity());

        FileInputStream in = new FileInputStream(file);
        try {
            in.getChannel().map(false, false, 0, 10);
            System.out.println("writable map of a read channel: allowed");
        } catch (IOException e) {
            System.out.println("writable map of a read channel: " + e.getMessage());
        }
        System.out.println("read map of a read channel: " + in.getChannel().map(true, false, 1, 2).get(0));
        in.close();
        long[][] bad = {{-1, 1}, {0, -1}, {0, 1L << 31}};
        for (long[] r : bad) {
            try {
                channel.map(true, false, r[0], r[1]);
            } catch (IllegalArgumentException e) {
                System.out.println("map " + r[0] + "+" + r[1] + ": IllegalArgumentException");
            }
        }
        raf.close();
        try {
            channel.map(true, false, 0, 1);
            System.out.println("closed: allowed");
        } catch (IOException e) {
            System.out.println("closed: IOException");
        }
    }
}
