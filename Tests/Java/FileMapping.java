import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.ByteBuffer;
import java.nio.MappedByteBuffer;
import java.nio.ReadOnlyBufferException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileChannel.MapMode;

// Files mapped into memory through file channels: read-only, shared and private mappings at
// page and non-page offsets, changes seen through streams in both directions, a writable
// mapping that grows the file, a mapping that outlives its channel, and the errors.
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

    static String attempt(FileChannel channel, MapMode mode, long position, long size) {
        try {
            MappedByteBuffer b = channel.map(mode, position, size);
            return "capacity " + b.capacity() + " file length " + channel.size();
        } catch (Exception e) {
            return e.getClass().getName() + (e.getMessage() == null ? "" : ": " + e.getMessage());
        }
    }

    public static void main(String[] args) throws Exception {
        File file = File.createTempFile("mapped", ".bin");
        RandomAccessFile raf = new RandomAccessFile(file, "rw");
        byte[] data = new byte[10000];
        for (int i = 0; i < data.length; i++) {
            data[i] = pattern(i);
        }
        raf.write(data);
        FileChannel channel = raf.getChannel();
        System.out.println("modes: " + MapMode.READ_ONLY + " " + MapMode.READ_WRITE + " " + MapMode.PRIVATE);

        long[][] regions = {{0, 10000}, {4096, 100}, {4097, 5000}, {9999, 1}, {10000, 0}};
        for (long[] r : regions) {
            MappedByteBuffer b = channel.map(MapMode.READ_ONLY, r[0], r[1]);
            boolean same = true;
            for (int i = 0; i < b.capacity(); i++) {
                if (b.get(i) != pattern(r[0] + i)) {
                    same = false;
                }
            }
            System.out.println("read-only " + r[0] + "+" + r[1] + ": capacity " + b.capacity() + " same " + same
                    + " read-only " + b.isReadOnly() + " direct " + b.isDirect() + " position " + b.position());
        }

        MappedByteBuffer shared = channel.map(MapMode.READ_WRITE, 4097, 3);
        shared.put(0, (byte) 'a').put(1, (byte) 'b').put(2, (byte) 'c');
        System.out.println("force returns the buffer: " + (shared.force() == shared));
        byte[] after = contents(file);
        System.out.println("shared write: " + (char) after[4097] + (char) after[4098] + (char) after[4099]
                + " neighbours kept " + (after[4096] == pattern(4096) && after[4100] == pattern(4100)));

        raf.seek(4098);
        raf.write('X');
        System.out.println("stream write seen by the mapping: " + (char) shared.get(1));

        MappedByteBuffer copy = channel.map(MapMode.PRIVATE, 0, 4);
        copy.put(0, (byte) 'z');
        System.out.println("private write: buffer " + (char) copy.get(0) + " read-only " + copy.isReadOnly()
                + " file kept " + (contents(file)[0] == pattern(0)));

        MappedByteBuffer views = channel.map(MapMode.READ_WRITE, 100, 16);
        views.putInt(0, 0x41424344);
        views.position(8);
        ByteBuffer slice = views.slice();
        slice.put((byte) 'S');
        byte[] viewed = contents(file);
        System.out.println("int and slice writes: " + (char) viewed[100] + (char) viewed[103] + (char) viewed[108]);

        MappedByteBuffer grown = channel.map(MapMode.READ_WRITE, 12000, 10);
        grown.put(9, (byte) 'q');
        grown.force();
        byte[] longer = contents(file);
        System.out.println("writable beyond end: file length " + file.length() + " last " + (char) longer[12009]
                + " gap zero " + (longer[11000] == 0));
        System.out.println("read-only mode beyond end of a writable channel: "
                + attempt(channel, MapMode.READ_ONLY, 12005, 100));

        MappedByteBuffer loaded = channel.map(MapMode.READ_ONLY, 0, 8192);
        System.out.println("load returns the buffer: " + (loaded.load() == loaded) + " loaded " + loaded.isLoaded());

        MappedByteBuffer readOnly = channel.map(MapMode.READ_ONLY, 0, 10);
        try {
            readOnly.put(0, (byte) 1);
            System.out.println("read-only put: allowed");
        } catch (ReadOnlyBufferException e) {
            System.out.println("read-only put: ReadOnlyBufferException");
        }

        FileInputStream in = new FileInputStream(file);
        FileChannel readChannel = in.getChannel();
        System.out.println("read-write map of a read channel: " + attempt(readChannel, MapMode.READ_WRITE, 0, 10));
        System.out.println("private map of a read channel: " + attempt(readChannel, MapMode.PRIVATE, 0, 10));
        System.out.println("read-only beyond end of a read channel: "
                + attempt(readChannel, MapMode.READ_ONLY, 20000, 5));
        System.out.println("read-only across the end of a read channel: "
                + attempt(readChannel, MapMode.READ_ONLY, 12000, 500));
        MappedByteBuffer kept = readChannel.map(MapMode.READ_ONLY, 1, 2);
        in.close();
        System.out.println("mapping after its channel closed: " + kept.get(0) + " " + kept.get(1));

        long[][] bad = {{-1, 1}, {0, -1}, {0, 1L << 31}, {Long.MAX_VALUE, 2}};
        for (long[] r : bad) {
            System.out.println("map " + r[0] + "+" + r[1] + ": " + attempt(channel, MapMode.READ_ONLY, r[0], r[1]));
        }
        try {
            channel.map(null, 0, 1);
        } catch (NullPointerException e) {
            System.out.println("null mode: NullPointerException");
        }
        raf.close();
        System.out.println("closed: " + attempt(channel, MapMode.READ_ONLY, 0, 1));
        System.out.println("shared mapping still works: " + (char) shared.get(2));
        System.out.println("deleted: " + file.delete());
    }
}
