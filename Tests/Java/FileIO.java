import java.io.*;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// File I/O in a folder of its own under java.io.tmpdir (or under the folder named by the
// first argument): text through buffered writers and readers larger than their buffers,
// every type through DataOutputStream and back, typed access to a RandomAccessFile with
// seeks that overwrite in place, filtered and sorted listings, renames between folders,
// and removal of everything it made. Paths are printed relative to that folder.
public class FileIO {
    static File root;

    static String rel(File f) {
        String base = root.getPath();
        String path = f.getPath();
        return path.startsWith(base) ? "<root>" + path.substring(base.length()) : path;
    }

    static void describe(File f) {
        System.out.println(rel(f) + ": exists " + f.exists() + ", directory " + f.isDirectory() + ", file "
                + f.isFile() + ", length " + (f.isFile() ? f.length() : -1));
    }

    static boolean deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        return f.delete();
    }

    static String sortedNames(String[] names) {
        if (names == null) {
            return "null";
        }
        String[] copy = names.clone();
        Arrays.sort(copy);
        return Arrays.toString(copy);
    }

    static void makeRoot(String[] args) throws IOException {
        File parent = new File(args.length > 0 ? args[0] : System.getProperty("java.io.tmpdir"));
        File marker = File.createTempFile("fileio", ".dir", parent);
        System.out.println("temp file name " + marker.getName().startsWith("fileio") + " "
                + marker.getName().endsWith(".dir") + ", exists " + marker.exists() + ", length "
                + marker.length() + ", in parent " + marker.getParentFile().equals(parent));
        root = new File(marker.getPath() + ".d");
        System.out.println("mkdir " + root.mkdir() + ", marker deleted " + marker.delete());
        File tmp = File.createTempFile("abc", null, root);
        System.out.println("default suffix " + tmp.getName().endsWith(".tmp") + ", deleted " + tmp.delete());
        try {
            File.createTempFile("ab", ".x", root);
            System.out.println("short prefix accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("short prefix: IllegalArgumentException");
        }
    }

    static void text() throws IOException {
        File file = new File(root, "text/lines.txt");
        System.out.println("parent missing " + !file.getParentFile().exists() + ", mkdirs "
                + file.getParentFile().mkdirs());
        BufferedWriter out = new BufferedWriter(new FileWriter(file), 16);
        for (int i = 0; i < 200; i++) {
            out.write("line " + i + ":");
            for (int k = 0; k < i % 7; k++) {
                out.write(" word" + k);
            }
            out.newLine();
        }
        out.write("tail", 1, 2);
        out.write('!');
        out.close();
        describe(file);

        BufferedReader in = new BufferedReader(new FileReader(file), 8);
        String line;
        int lines = 0;
        int chars = 0;
        String longest = "";
        String last = null;
        while ((line = in.readLine()) != null) {
            lines++;
            chars += line.length();
            if (line.length() > longest.length()) {
                longest = line;
            }
            last = line;
        }
        in.close();
        System.out.println("read " + lines + " lines, " + chars + " chars, longest [" + longest + "], last [" + last
                + "]");

        FileReader reader = new FileReader(file);
        char[] buffer = new char[100];
        int total = 0;
        int n;
        int reads = 0;
        while ((n = reader.read(buffer, 0, buffer.length)) > 0) {
            total += n;
            reads++;
        }
        reader.close();
        System.out.println("read by blocks " + total + " chars, equals length " + (total == file.length())
                + ", more than one read " + (reads > 1));

        FileWriter appender = new FileWriter(file.getPath(), true);
        appender.write("\nappended");
        appender.flush();
        appender.close();
        in = new BufferedReader(new FileReader(file.getPath()));
        String first = in.readLine();
        String previous = null;
        while ((line = in.readLine()) != null) {
            previous = line;
        }
        in.close();
        System.out.println("first [" + first + "], after append last [" + previous + "], length " + file.length());

        FileWriter truncating = new FileWriter(file);
        truncating.write("short");
        truncating.close();
        System.out.println("rewritten length " + file.length());
    }

    static void data() throws IOException {
        File file = new File(root, "data.bin");
        DataOutputStream out = new DataOutputStream(new BufferedOutputStream(new FileOutputStream(file)));
        boolean[] booleans = {true, false};
        byte[] bytes = {0, 1, -1, Byte.MIN_VALUE, Byte.MAX_VALUE};
        short[] shorts = {0, -1, Short.MIN_VALUE, Short.MAX_VALUE, 0x1234};
        char[] chars = {'a', '\0', '\u00e9', '\u20ac', '\uffff'};
        int[] ints = {0, -1, Integer.MIN_VALUE, Integer.MAX_VALUE, 0x12345678};
        long[] longs = {0L, -1L, Long.MIN_VALUE, Long.MAX_VALUE, 0x123456789abcdefL};
        float[] floats = {0f, -0f, 1.5f, Float.MIN_VALUE, Float.MAX_VALUE, Float.NEGATIVE_INFINITY, Float.NaN};
        double[] doubles = {0d, -0d, Math.PI, Double.MIN_VALUE, Double.MAX_VALUE, Double.POSITIVE_INFINITY,
            Double.NaN};
        String[] texts = {"", "plain", "caf\u00e9 \u20ac", "nul\u0000inside", "\ud83d\ude00"};
        for (boolean v : booleans) {
            out.writeBoolean(v);
        }
        for (byte v : bytes) {
            out.writeByte(v);
        }
        for (short v : shorts) {
            out.writeShort(v);
        }
        for (char v : chars) {
            out.writeChar(v);
        }
        for (int v : ints) {
            out.writeInt(v);
        }
        for (long v : longs) {
            out.writeLong(v);
        }
        for (float v : floats) {
            out.writeFloat(v);
        }
        for (double v : doubles) {
            out.writeDouble(v);
        }
        for (String v : texts) {
            out.writeUTF(v);
        }
        out.writeBytes("AB");
        out.writeChars("CD");
        out.write(new byte[] {9, 8, 7}, 1, 2);
        out.write(300);
        System.out.println("size written " + out.size());
        out.close();
        System.out.println("file length " + file.length());

        DataInputStream in = new DataInputStream(new BufferedInputStream(new FileInputStream(file)));
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < booleans.length; i++) {
            sb.append(in.readBoolean()).append(' ');
        }
        System.out.println("booleans " + sb);
        sb.setLength(0);
        sb.append(in.readByte()).append(' ').append(in.readUnsignedByte()).append(' ').append(in.readUnsignedByte())
                .append(' ').append(in.readByte()).append(' ').append(in.readByte());
        System.out.println("bytes " + sb);
        sb.setLength(0);
        sb.append(in.readShort()).append(' ').append(in.readUnsignedShort()).append(' ').append(in.readShort())
                .append(' ').append(in.readUnsignedShort()).append(' ').append(in.readShort());
        System.out.println("shorts " + sb);
        sb.setLength(0);
        for (int i = 0; i < chars.length; i++) {
            char c = in.readChar();
            sb.append((int) c).append(c == chars[i] ? " " : "! ");
        }
        System.out.println("chars " + sb);
        sb.setLength(0);
        for (int i = 0; i < ints.length; i++) {
            sb.append(in.readInt()).append(' ');
        }
        System.out.println("ints " + sb);
        sb.setLength(0);
        for (int i = 0; i < longs.length; i++) {
            sb.append(in.readLong()).append(' ');
        }
        System.out.println("longs " + sb);
        sb.setLength(0);
        for (int i = 0; i < floats.length; i++) {
            sb.append(Integer.toHexString(Float.floatToRawIntBits(in.readFloat()))).append(' ');
        }
        System.out.println("float bits " + sb);
        sb.setLength(0);
        for (int i = 0; i < doubles.length; i++) {
            sb.append(Long.toHexString(Double.doubleToRawLongBits(in.readDouble()))).append(' ');
        }
        System.out.println("double bits " + sb);
        sb.setLength(0);
        for (int i = 0; i < texts.length; i++) {
            String s = in.readUTF();
            sb.append(s.length()).append(s.equals(texts[i]) ? " " : "! ");
        }
        System.out.println("UTF lengths " + sb);
        byte[] rest = new byte[4];
        in.readFully(rest);
        System.out.println("writeBytes/writeChars " + Arrays.toString(rest) + " " + in.readChar());
        System.out.println("partial write and low byte " + in.read() + " " + in.read() + " " + in.read());
        System.out.println("at end read " + in.read() + ", available " + in.available());
        try {
            in.readInt();
            System.out.println("readInt at end returned");
        } catch (EOFException e) {
            System.out.println("readInt at end: EOFException");
        }
        in.close();

        byte[] encoded = new byte[] {0, 3, 'a', (byte) 0xc0, (byte) 0x80};
        DataInputStream modified = new DataInputStream(new ByteArrayInputStream(encoded));
        String nul = modified.readUTF();
        System.out.println("modified UTF-8 nul " + nul.length() + " " + (int) nul.charAt(1));
        File shortFile = new File(root, "short.bin");
        FileOutputStream raw = new FileOutputStream(shortFile);
        raw.write(new byte[] {0, 10, 'x'});
        raw.close();
        in = new DataInputStream(new FileInputStream(shortFile));
        try {
            in.readUTF();
            System.out.println("truncated UTF returned");
        } catch (EOFException e) {
            System.out.println("truncated UTF: EOFException");
        }
        in.close();
        in = new DataInputStream(new FileInputStream(shortFile));
        byte[] four = new byte[4];
        try {
            in.readFully(four);
        } catch (EOFException e) {
            System.out.println("readFully short: EOFException, got " + four[2]);
        }
        in.close();
        System.out.println("skipBytes " + new DataInputStream(new ByteArrayInputStream(new byte[5])).skipBytes(8));

        byte[][] malformed = {{0, 2, (byte) 0xc3, 0x41}, {0, 3, 'a', (byte) 0xe2, (byte) 0x82}, {0, 1, (byte) 0x80},
            {0, 5, 'a', 'b', (byte) 0xe2, 0x41, (byte) 0x80}};
        for (byte[] bad : malformed) {
            try {
                System.out.println("malformed decoded " + new DataInputStream(new ByteArrayInputStream(bad)).readUTF());
            } catch (UTFDataFormatException e) {
                System.out.println("malformed: " + e.getMessage());
            }
        }
        StringBuilder tooLong = new StringBuilder();
        for (int i = 0; i < 40000; i++) {
            tooLong.append('\u00e9');
        }
        ByteArrayOutputStream sink = new ByteArrayOutputStream();
        DataOutputStream counted = new DataOutputStream(sink);
        counted.writeUTF(tooLong.substring(0, 20000));
        try {
            counted.writeUTF(tooLong.toString());
        } catch (UTFDataFormatException e) {
            System.out.println("too long: UTFDataFormatException, size " + counted.size() + " " + sink.size());
        }

        DataInputStream lines = new DataInputStream(new ByteArrayInputStream("one\r\ntwo\rthree\n\nfour".getBytes()));
        StringBuilder read = new StringBuilder();
        String l;
        while ((l = lines.readLine()) != null) {
            read.append('[').append(l).append(']');
        }
        System.out.println("DataInputStream lines " + read);
        PushbackInputStream back = new PushbackInputStream(new ByteArrayInputStream(new byte[] {1, 2, 3}), 2);
        int first = back.read();
        back.unread(first + 10);
        back.unread(7);
        byte[] got = new byte[5];
        System.out.println("pushed back " + back.read(got, 0, 5) + " " + Arrays.toString(got) + " then " + back.read());
        try {
            back.unread(new byte[] {1, 2, 3});
        } catch (IOException e) {
            System.out.println("push back too much: IOException");
        }
    }

    static void randomAccess() throws IOException {
        File file = new File(root, "random.bin");
        RandomAccessFile raf = new RandomAccessFile(file, "rw");
        System.out.println("new length " + raf.length() + " pointer " + raf.getFilePointer());
        for (int i = 0; i < 10; i++) {
            raf.writeInt(i * i);
        }
        raf.writeDouble(2.5);
        raf.writeUTF("record");
        raf.writeBoolean(true);
        raf.writeShort(-2);
        raf.writeChar('Z');
        raf.writeFloat(0.25f);
        raf.writeLong(1L << 40);
        raf.writeByte(-3);
        System.out.println("length " + raf.length() + " pointer " + raf.getFilePointer());
        raf.seek(4 * 7);
        System.out.println("int 7 " + raf.readInt());
        raf.seek(4 * 3);
        raf.writeInt(-333);
        raf.seek(40);
        System.out.println("double " + raf.readDouble() + " utf " + raf.readUTF() + " boolean " + raf.readBoolean()
                + " short " + raf.readShort() + " char " + raf.readChar() + " float " + raf.readFloat() + " long "
                + raf.readLong() + " byte " + raf.readByte());
        System.out.println("read at end " + raf.read() + " pointer " + raf.getFilePointer());
        raf.seek(raf.length() + 8);
        raf.write(1);
        System.out.println("write past end: length " + raf.length());
        raf.seek(0);
        int[] back = new int[10];
        for (int i = 0; i < back.length; i++) {
            back[i] = raf.readInt();
        }
        System.out.println("ints " + Arrays.toString(back));
        byte[] chunk = new byte[6];
        raf.seek(7);
        System.out.println("read block " + raf.read(chunk, 1, 4) + " " + Arrays.toString(chunk));
        raf.setLength(12);
        raf.seek(8);
        System.out.println("after setLength " + raf.length() + " last int " + raf.readInt());
        raf.close();
        describe(file);
        raf = new RandomAccessFile(file.getPath(), "r");
        raf.seek(4);
        System.out.println("read-only read " + raf.readInt() + " " + raf.readInt());
        raf.close();
    }

    static void listing() throws IOException {
        File dir = new File(root, "list");
        System.out.println("mkdir " + dir.mkdir());
        String[] names = {"zeta.txt", "alpha.txt", "Mid.log", "beta.dat", "gamma.txt"};
        for (int i = 0; i < names.length; i++) {
            FileOutputStream out = new FileOutputStream(new File(dir, names[i]));
            for (int k = 0; k <= i; k++) {
                out.write(k);
            }
            out.close();
        }
        System.out.println("sub mkdirs " + new File(dir, "sub/deeper").mkdirs() + " " + new File(dir, "empty").mkdir());
        System.out.println("list " + sortedNames(dir.list()));
        String[] txt = dir.list(new FilenameFilter() {
            public boolean accept(File parent, String name) {
                return name.endsWith(".txt");
            }
        });
        System.out.println("list .txt " + sortedNames(txt));
        File[] dirs = dir.listFiles(new FileFilter() {
            public boolean accept(File f) {
                return f.isDirectory();
            }
        });
        List<String> dirNames = new ArrayList<String>();
        for (File f : dirs) {
            dirNames.add(f.getName());
        }
        java.util.Collections.sort(dirNames);
        System.out.println("directories " + dirNames);
        File[] files = dir.listFiles(new FilenameFilter() {
            public boolean accept(File parent, String name) {
                return name.indexOf('a') >= 0;
            }
        });
        Arrays.sort(files);
        StringBuilder sb = new StringBuilder();
        for (File f : files) {
            sb.append(f.getName()).append('=').append(f.length()).append(' ');
        }
        System.out.println("files with 'a' sorted " + sb.toString().trim());
        File[] all = dir.listFiles();
        Arrays.sort(all);
        sb.setLength(0);
        for (File f : all) {
            sb.append(rel(f)).append(f.isDirectory() ? "/ " : " ");
        }
        System.out.println("all sorted " + sb.toString().trim());
        System.out.println("list of a file " + new File(dir, "alpha.txt").list() + ", of a missing folder "
                + new File(dir, "nothing").listFiles());
        System.out.println("empty folder " + sortedNames(new File(dir, "empty").list()));
    }

    static void renames() throws IOException {
        File dir = new File(root, "list");
        File from = new File(dir, "alpha.txt");
        File to = new File(root, "moved/alpha-moved.txt");
        System.out.println("rename into missing folder " + from.renameTo(to));
        System.out.println("mkdirs " + to.getParentFile().mkdirs());
        System.out.println("rename across folders " + from.renameTo(to));
        describe(from);
        describe(to);
        File sub = new File(dir, "sub");
        File subMoved = new File(root, "moved/sub2");
        System.out.println("rename folder " + sub.renameTo(subMoved) + ", child follows "
                + new File(subMoved, "deeper").isDirectory());
        File beta = new File(dir, "beta.dat");
        File gamma = new File(dir, "gamma.txt");
        System.out.println("rename over existing " + beta.renameTo(gamma) + ", gamma length " + gamma.length()
                + ", beta exists " + beta.exists());
        System.out.println("rename missing " + new File(dir, "none").renameTo(new File(dir, "none2")));
        System.out.println("list after renames " + sortedNames(dir.list()) + " " + sortedNames(to.getParentFile().list()));
        System.out.println("delete non-empty " + dir.delete() + ", missing " + new File(dir, "none").delete());
        File zeta = new File(dir, "zeta.txt");
        System.out.println("delete file " + zeta.delete() + ", again " + zeta.delete() + ", exists " + zeta.exists());
        try {
            new FileInputStream(zeta);
            System.out.println("opened deleted file");
        } catch (FileNotFoundException e) {
            System.out.println("open deleted: FileNotFoundException");
        }
        try {
            new FileWriter(new File(root, "no/such/folder.txt"));
            System.out.println("opened in missing folder");
        } catch (IOException e) {
            System.out.println("write into missing folder: " + e.getClass().getName());
        }
        try {
            new FileReader(dir);
            System.out.println("opened folder for reading");
        } catch (FileNotFoundException e) {
            System.out.println("read a folder: FileNotFoundException");
        }
        try {
            new RandomAccessFile(dir, "r");
            System.out.println("opened folder for random access");
        } catch (FileNotFoundException e) {
            System.out.println("random access to a folder: FileNotFoundException");
        }
        try {
            File.createTempFile("nowhere", null, new File(root, "no/such"));
            System.out.println("temp file in a missing folder made");
        } catch (IOException e) {
            System.out.println("temp file in a missing folder: IOException");
        }
    }

    public static void main(String[] args) throws IOException {
        makeRoot(args);
        text();
        data();
        randomAccess();
        listing();
        renames();
        System.out.println("cleanup " + deleteTree(root) + ", root exists " + root.exists());
        System.out.println("done");
    }
}
