import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.RandomAccessFile;
import java.util.Arrays;

// Under -Xjail:jail-root (relative to the working directory, where relative paths stay),
// absolute paths that try to climb out, symbolic links that point out, a rename out, a
// child started in a directory out of the jail and a file mapped through a channel all stay
// below the root; the sentinel file beside the root is never touched. The class path is
// absolute and would fall under the jail as well, so the program runs itself again in a
// jailed VM with a relative one.
public class JailEscapes {
    static String read(String path) {
        try {
            InputStream in = new FileInputStream(path);
            StringBuilder s = new StringBuilder();
            int c;
            while ((c = in.read()) >= 0) {
                s.append((char) c);
            }
            in.close();
            return "[" + s + "]";
        } catch (IOException e) {
            return e.getClass().getName();
        }
    }

    static String write(String path, String text) {
        try {
            FileOutputStream out = new FileOutputStream(path);
            out.write(text.getBytes("UTF-8"));
            out.close();
            return "written";
        } catch (IOException e) {
            return e.getClass().getName();
        }
    }

    // A file opened below the root, grown and written through a shared mapping of it.
    static String map(String path) {
        try {
            RandomAccessFile file = new RandomAccessFile(path, "rw");
            java.nio.MappedByteBuffer b = file.getChannel().map(java.nio.channels.FileChannel.MapMode.READ_WRITE, 0, 6);
            b.put("mapped".getBytes("UTF-8"));
            b.force();
            file.close();
            return "written";
        } catch (IOException e) {
            return e.getClass().getName();
        }
    }

    static String run(File dir, String... command) throws Exception {
        try {
            Process p = new ProcessBuilder(command).directory(dir).start();
            InputStream in = p.getInputStream();
            StringBuilder s = new StringBuilder();
            int c;
            while ((c = in.read()) >= 0) {
                s.append((char) c);
            }
            return s.toString().trim() + " status " + p.waitFor();
        } catch (IOException e) {
            return "IOException";
        }
    }

    static void deleteTree(File f) {
        String[] names = f.list();
        if (names != null) {
            for (String name : names) {
                deleteTree(new File(f, name));
            }
        }
        f.delete();
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 0) {
            Process vm = new ProcessBuilder("/proc/self/exe", "-Xjail:jail-root", "-cp", ".", "JailEscapes", "jailed")
                    .redirectErrorStream(true).start();
            vm.getOutputStream().close();
            InputStream in = vm.getInputStream();
            int c;
            while ((c = in.read()) >= 0) {
                System.out.write(c);
            }
            System.out.flush();
            System.out.println("jailed VM status " + vm.waitFor());
            return;
        }
        // Relative paths are the working directory's: the set-up happens there.
        File root = new File("jail-root");
        deleteTree(root);
        System.out.println("root made " + new File(root, "sub").mkdirs());
        String sentinelPath = new File("sentinel.txt").getAbsolutePath();
        write("sentinel.txt", "untouched");
        write("jail-root/inside.txt", "inside");
        String links = run(root, "/bin/ln", "-s", "../sentinel.txt", "relative-link");
        links += " " + run(root, "/bin/ln", "-s", sentinelPath, "absolute-link");
        links += " " + run(new File("jail-root/sub"), "/bin/ln", "-s", "../../sentinel.txt", "deep-link");
        System.out.println("links made: " + links);

        String[] reads = {"/inside.txt", "/../inside.txt", "/../../../inside.txt", "/sub/../../inside.txt",
                          "/../sentinel.txt", "/relative-link", "/absolute-link", "/sub/deep-link", sentinelPath};
        for (String path : reads) {
            System.out.println("read " + path.replace(sentinelPath, "<sentinel>") + ": " + read(path));
        }
        String[] queried = {"/absolute-link", "/relative-link", "/sub/deep-link", "/../sentinel.txt"};
        for (String path : queried) {
            File f = new File(path);
            System.out.println("query " + path + ": exists " + f.exists() + ", file " + f.isFile() + ", length "
                    + f.length() + ", modified " + (f.lastModified() != 0) + ", readable " + f.canRead());
        }
        String[] writes = {"/../sentinel.txt", "/relative-link", "/absolute-link", "/sub/deep-link"};
        for (String path : writes) {
            System.out.println("write " + path + ": " + write(path, "changed"));
        }
        try {
            RandomAccessFile random = new RandomAccessFile("/../../sentinel.txt", "rw");
            random.write("X".getBytes("UTF-8"));
            random.close();
            System.out.println("random access: written");
        } catch (IOException e) {
            System.out.println("random access: " + e.getClass().getName());
        }
        System.out.println("map /../mapped.txt: " + map("/../mapped.txt") + ", below root "
                + read("jail-root/mapped.txt") + ", beside root " + new File("mapped.txt").exists());
        System.out.println("map /absolute-link: " + map("/absolute-link"));
        String[] named = {"/relative-link", "/sub/deep-link", "/sub/../inside.txt", "/../../inside.txt"};
        for (String path : named) {
            File f = new File(path);
            System.out.println("absolute path of " + path + ": " + f.getAbsolutePath());
        }
        System.out.println("rename out: " + new File("/inside.txt").renameTo(new File("/../renamed.txt"))
                + ", below root " + new File("jail-root/renamed.txt").exists()
                + ", beside root " + new File("renamed.txt").exists());
        System.out.println("delete out: " + new File("/../../sentinel.txt").delete());
        String[] listing = new File("/..").list();
        Arrays.sort(listing);
        System.out.println("list /..: " + Arrays.asList(listing));
        String[] dirs = {"/", "/../..", "/sub/../..", "/sub"};
        for (String dir : dirs) {
            String pwd = run(new File(dir), "/bin/pwd");
            String real = new File("jail-root").getAbsolutePath();
            System.out.println("child in " + dir + ": " + pwd.replace(real, "<root>"));
        }
        System.out.println("child in /no-such-dir: " + run(new File("/no-such-dir"), "/bin/pwd"));
        System.out.println("child in /relative-link: " + run(new File("/relative-link"), "/bin/pwd"));
        System.out.println("sentinel: " + read("sentinel.txt"));
        deleteTree(root);
        new File("sentinel.txt").delete();
    }
}
