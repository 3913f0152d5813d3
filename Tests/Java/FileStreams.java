import java.io.*;

// Byte streams over files in the working folder: truncating and appending opens, single
// bytes and arrays, skip and available, the end of the file, closing, missing files, and
// RandomAccessFile positions, lengths and numbers.
public class FileStreams {
    static void show(String label, byte[] b, int n) {
        StringBuilder s = new StringBuilder(label).append(':');
        for (int i = 0; i < n; i++) {
            s.append(' ').append(b[i] & 0xff);
        }
        System.out.println(s.toString());
    }

    public static void main(String[] args) throws IOException {
        FileOutputStream out = new FileOutputStream("streams.bin");
        out.write(65);
        out.write(new byte[] {66, 67, 68, (byte) 0xff, 0});
        out.write(new byte[] {1, 2, 3, 4, 5}, 1, 3);
        out.close();
        out.close();
        out = new FileOutputStream("streams.bin", true);
        out.write('!');
        out.close();

        FileInputStream in = new FileInputStream("streams.bin");
        System.out.println("available " + in.available());
        System.out.println("first " + in.read());
        byte[] buffer = new byte[16];
        int n = in.read(buffer, 2, 4);
        System.out.println("read " + n);
        show("buffer", buffer, 8);
        System.out.println("skip " + in.skip(2));
        System.out.println("available " + in.available());
        System.out.println("next " + in.read());
        System.out.println("rest " + in.read(buffer));
        System.out.println("end " + in.read() + " " + in.read(buffer) + " " + in.read(buffer, 0, 0));
        in.close();
        try {
            in.read();
            System.out.println("read after close returned");
        } catch (IOException e) {
            System.out.println("read after close: " + e.getClass().getName());
        }

        try {
            new FileInputStream("no-such-file.bin");
        } catch (FileNotFoundException e) {
            System.out.println("missing: " + e.getClass().getName());
        }
        try {
            new FileOutputStream("no-such-folder/file.bin");
        } catch (FileNotFoundException e) {
            System.out.println("missing folder: " + e.getClass().getName());
        }
        try {
            new RandomAccessFile("no-such-file.bin", "r");
        } catch (FileNotFoundException e) {
            System.out.println("missing random: " + e.getClass().getName());
        }
        try {
            new RandomAccessFile("streams.bin", "x");
        } catch (IllegalArgumentException e) {
            System.out.println("bad mode: " + e.getClass().getName());
        }

        RandomAccessFile raf = new RandomAccessFile("random.bin", "rw");
        raf.setLength(0);
        raf.writeInt(0x01020304);
        raf.writeLong(-2L);
        raf.writeBytes("line one\r\nline two\nlast");
        System.out.println("length " + raf.length() + " pointer " + raf.getFilePointer());
        raf.seek(0);
        System.out.println("int " + raf.readInt() + " long " + raf.readLong());
        System.out.println("line [" + raf.readLine() + "]");
        System.out.println("line [" + raf.readLine() + "]");
        System.out.println("line [" + raf.readLine() + "]");
        System.out.println("line " + raf.readLine());
        raf.seek(2);
        System.out.println("byte " + raf.read() + " skip " + raf.skipBytes(3) + " pointer " + raf.getFilePointer());
        raf.setLength(40);
        System.out.println("grown " + raf.length() + " pointer " + raf.getFilePointer());
        raf.seek(38);
        System.out.println("zeros " + raf.read() + " " + raf.read() + " " + raf.read());
        raf.setLength(6);
        System.out.println("cut " + raf.length() + " pointer " + raf.getFilePointer());
        try {
            raf.seek(-1);
        } catch (IOException e) {
            System.out.println("negative seek: " + e.getClass().getName());
        }
        try {
            raf.seek(6);
            raf.readInt();
        } catch (EOFException e) {
            System.out.println("readInt at end: " + e.getClass().getName());
        }
        raf.close();
        raf.close();

        RandomAccessFile reader = new RandomAccessFile("random.bin", "r");
        try {
            reader.write(1);
            System.out.println("write to read-only returned");
        } catch (IOException e) {
            System.out.println("write to read-only: " + e.getClass().getName());
        }
        byte[] all = new byte[6];
        reader.readFully(all);
        show("all", all, 6);
        reader.close();

        BufferedOutputStream bout = new BufferedOutputStream(new FileOutputStream("buffered.bin"), 4);
        for (int i = 0; i < 10; i++) {
            bout.write('a' + i);
        }
        bout.write(new byte[] {'X', 'Y', 'Z', 'W', 'V'}, 0, 5);
        bout.close();
        BufferedInputStream bin = new BufferedInputStream(new FileInputStream("buffered.bin"), 3);
        System.out.println("buffered first " + (char) bin.read());
        bin.mark(10);
        byte[] five = new byte[5];
        System.out.println("buffered read " + bin.read(five, 0, 5));
        show("five", five, 5);
        bin.reset();
        System.out.println("after reset " + (char) bin.read());
        System.out.println("skip " + bin.skip(100));
        int c;
        StringBuilder rest = new StringBuilder();
        while ((c = bin.read()) != -1) {
            rest.append((char) c);
        }
        System.out.println("rest [" + rest + "]");
        bin.close();

        FileDescriptor fd = FileDescriptor.out;
        System.out.println("stdout valid " + fd.valid() + ", new valid " + new FileDescriptor().valid());
        FileOutputStream direct = new FileOutputStream(FileDescriptor.out);
        direct.write("through FileDescriptor.out\n".getBytes());
        direct.flush();
        System.err.println("to standard error");
    }
}
