import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.util.Arrays;

// The window toolkit's file classes run the java.io natives under their own names.
public class ToolkitFiles {
    public static void main(String[] args) throws IOException {
        File dir = new File("toolkit-files");
        dir.mkdir();
        File data = new File(dir, "data.bin");
        FileOutputStream out = new FileOutputStream(data);
        out.write("0123456789".getBytes("UTF-8"));
        out.close();
        File empty = new File(dir, "empty");
        empty.mkdir();

        orvo.dwk.ORVOFile toolkitDir = new orvo.dwk.ORVOFile(dir.getPath());
        String[] names = toolkitDir.list();
        Arrays.sort(names);
        System.out.println("directory " + toolkitDir.isDirectory() + " list " + Arrays.asList(names));
        System.out.println("empty directory list " + new orvo.dwk.ORVOFile(empty.getPath()).list().length);
        orvo.dwk.ORVOFile toolkitData = new orvo.dwk.ORVOFile(data.getPath());
        System.out.println("file is directory " + toolkitData.isDirectory() + " list " + toolkitData.list());

        orvo.dwk.ORVORandomAccessFile raf = new orvo.dwk.ORVORandomAccessFile(data.getPath());
        byte[] b = new byte[4];
        raf.seek(3);
        int n = raf.read(b, 0, 4);
        System.out.println("length " + raf.length() + " read " + n + " " + new String(b, "UTF-8"));
        raf.seek(8);
        System.out.println("at end " + raf.read(b, 0, 4) + " then " + raf.read(b, 0, 4));
        raf.close();
        raf.close();
        try {
            raf.read(b, 0, 1);
        } catch (IOException e) {
            System.out.println("closed: IOException");
        }
        try {
            new orvo.dwk.ORVORandomAccessFile("toolkit-files/missing");
        } catch (IOException e) {
            System.out.println("missing: " + e.getClass().getName());
        }
        data.delete();
        empty.delete();
        dir.delete();
    }
}
