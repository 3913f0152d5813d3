import java.io.*;

// java.io.File on a folder made in the working folder: creating, querying, listing,
// renaming and deleting files and folders.
public class FileOperations {
    static void describe(File f) {
        System.out.println(f.getPath() + ": exists " + f.exists() + ", file " + f.isFile() + ", directory "
                + f.isDirectory() + ", length " + (f.isFile() ? f.length() : 0) + ", hidden " + f.isHidden());
    }

    static void deleteTree(File f) {
        String[] names = f.list();
        if (names != null) {
            for (int i = 0; i < names.length; i++) {
                deleteTree(new File(f, names[i]));
            }
        }
        f.delete();
    }

    public static void main(String[] args) throws IOException {
        File root = new File("file-ops");
        deleteTree(root);
        System.out.println("mkdir " + root.mkdir() + " again " + root.mkdir());
        File nested = new File(root, "a/b/c");
        System.out.println("mkdirs " + nested.mkdirs() + " again " + nested.mkdirs());
        File data = new File(root, "data.txt");
        System.out.println("createNewFile " + data.createNewFile() + " again " + data.createNewFile());
        FileOutputStream out = new FileOutputStream(data);
        out.write("twelve bytes".getBytes());
        out.close();
        describe(data);
        describe(root);
        describe(new File(root, "missing"));
        describe(new File(root, ".secret"));
        System.out.println("absolute " + root.isAbsolute() + ", name " + data.getName() + ", parent " + data.getParent());
        System.out.println("absolute path ends right " + data.getAbsolutePath().endsWith("/file-ops/data.txt"));
        System.out.println("canonical path ends right " + data.getCanonicalPath().endsWith("/file-ops/data.txt"));

        String[] names = root.list();
        int found = 0;
        for (int i = 0; i < names.length; i++) {
            if (names[i].equals("a") || names[i].equals("data.txt")) {
                found++;
            }
        }
        System.out.println("listed " + names.length + ", found " + found);
        System.out.println("empty folder lists " + nested.list().length + ", file lists " + data.list());
        File[] files = root.listFiles();
        System.out.println("listFiles " + files.length);

        System.out.println("setLastModified " + data.setLastModified(2000000000000L) + " -> " + data.lastModified());
        System.out.println("setReadOnly " + data.setReadOnly() + ", canRead " + data.canRead());
        System.out.println("setWritable " + data.setWritable(true) + ", canWrite " + data.canWrite());
        System.out.println("setExecutable " + data.setExecutable(true) + ", canExecute " + data.canExecute());

        File moved = new File(root, "moved.txt");
        System.out.println("renameTo " + data.renameTo(moved) + ", old exists " + data.exists() + ", new length " + moved.length());
        System.out.println("delete non-empty folder " + new File(root, "a").delete());
        System.out.println("delete empty folder " + nested.delete() + ", file " + moved.delete() + ", again " + moved.delete());
        System.out.println("space " + (root.getTotalSpace() >= root.getFreeSpace()) + " " + (root.getFreeSpace() >= root.getUsableSpace()));
        deleteTree(root);
        System.out.println("after cleanup " + root.exists());
    }
}
