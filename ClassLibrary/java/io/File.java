package java.io;

/** A path name; proxy is the file layer's record for it once it has one. */
public class File implements Serializable, Comparable<File> {
    public static final char separatorChar = '/';
    public static final String separator = "/";
    public static final char pathSeparatorChar = ':';
    public static final String pathSeparator = ":";

    private final String path;
    private transient orvo.io.FileProxy proxy;

    public File(String path) {
        if (path == null) {
            throw new NullPointerException();
        }
        this.path = normalize(path);
    }

    public File(String parent, String child) {
        if (child == null) {
            throw new NullPointerException();
        }
        this.path = parent == null ? normalize(child) : join(normalize(parent), normalize(child));
    }

    public File(File parent, String child) {
        this(parent == null ? null : parent.path, child);
    }

    /** Drops repeated and trailing slashes. */
    private static String normalize(String p) {
        StringBuilder b = new StringBuilder(p.length());
        char previous = 0;
        for (int i = 0; i < p.length(); i++) {
            char c = p.charAt(i);
            if (c != '/' || previous != '/') {
                b.append(c);
            }
            previous = c;
        }
        if (b.length() > 1 && b.charAt(b.length() - 1) == '/') {
            b.setLength(b.length() - 1);
        }
        return b.toString();
    }

    private static String join(String parent, String child) {
        if (parent.length() == 0) {
            return child.startsWith("/") ? child : "/" + child;
        }
        if (parent.endsWith("/")) {
            return child.startsWith("/") ? parent + child.substring(1) : parent + child;
        }
        return child.startsWith("/") ? parent + child : parent + "/" + child;
    }

    public String getPath() {
        return path;
    }

    public String getName() {
        return path.substring(path.lastIndexOf('/') + 1);
    }

    public String getParent() {
        int slash = path.lastIndexOf('/');
        if (slash < 0) {
            return null;
        }
        return slash == 0 ? (path.length() > 1 ? "/" : null) : path.substring(0, slash);
    }

    public File getParentFile() {
        String parent = getParent();
        return parent == null ? null : new File(parent);
    }

    public boolean isAbsolute() {
        return path.startsWith("/");
    }

    public String getAbsolutePath() {
        return getAbsolutePathNative();
    }

    public File getAbsoluteFile() {
        return new File(getAbsolutePath());
    }

    /** The absolute path of a file or a symbolic link; IOException for anything else. */
    public String getCanonicalPath() throws IOException {
        return getCanonicalPathNative();
    }

    public File getCanonicalFile() throws IOException {
        return new File(getCanonicalPath());
    }

    public boolean exists() {
        return nativeExists();
    }

    public boolean isDirectory() {
        return isDirectoryNative();
    }

    public boolean isFile() {
        return isFileNative();
    }

    public boolean isHidden() {
        return isHiddenNative();
    }

    public boolean canRead() {
        return canReadNative();
    }

    public boolean canWrite() {
        return canWriteNative();
    }

    public boolean canExecute() {
        return canExecNative();
    }

    public boolean setReadOnly() {
        return setReadOnlyNative();
    }

    public boolean setReadable(boolean readable, boolean ownerOnly) {
        return setReadNative(readable, ownerOnly);
    }

    public boolean setReadable(boolean readable) {
        return setReadNative(readable, true);
    }

    public boolean setWritable(boolean writable, boolean ownerOnly) {
        return setWriteNative(writable, ownerOnly);
    }

    public boolean setWritable(boolean writable) {
        return setWriteNative(writable, true);
    }

    public boolean setExecutable(boolean executable, boolean ownerOnly) {
        return setExecNative(executable, ownerOnly);
    }

    public boolean setExecutable(boolean executable) {
        return setExecNative(executable, true);
    }

    public long length() {
        return lengthNative();
    }

    public long lastModified() {
        return lastModifiedNative();
    }

    public boolean setLastModified(long time) {
        if (time < 0) {
            throw new IllegalArgumentException("Negative time");
        }
        return setLastModifiedNative(time);
    }

    public boolean mkdir() {
        return mkdirNative();
    }

    public boolean mkdirs() {
        if (exists()) {
            return false;
        }
        if (mkdir()) {
            return true;
        }
        String parent = getParent();
        return parent != null && (new File(parent).mkdirs() || new File(parent).exists()) && mkdir();
    }

    public boolean delete() {
        return deleteNative();
    }

    /**
     * Deletes the file or empty directory when the virtual machine ends normally, the files
     * in the reverse order of their requests; a file asked for twice is deleted once.
     */
    public void deleteOnExit() {
        DeleteOnExit.add(getPath());
    }

    /** The files to delete at exit, and the shutdown hook that deletes them. */
    private static final class DeleteOnExit extends Thread {
        private static java.util.ArrayList<String> paths;

        static synchronized void add(String path) {
            if (paths == null) {
                paths = new java.util.ArrayList<String>();
                try {
                    Runtime.getRuntime().addShutdownHook(new DeleteOnExit());
                } catch (IllegalStateException e) {
                    // Shutdown has begun: nothing more is deleted.
                    return;
                }
            }
            if (!paths.contains(path)) {
                paths.add(path);
            }
        }

        public void run() {
            String[] all;
            synchronized (DeleteOnExit.class) {
                all = paths.toArray(new String[paths.size()]);
            }
            for (int i = all.length - 1; i >= 0; i--) {
                new File(all[i]).delete();
            }
        }
    }

    public boolean renameTo(File destination) {
        if (destination == null) {
            throw new NullPointerException();
        }
        return renameToNative(destination);
    }

    public boolean createNewFile() throws IOException {
        return createNewFileNative();
    }

    /** The names in this directory, unsorted; null when this is not a directory. */
    public String[] list() {
        String[] names = listNative();
        if (names == null && isDirectory()) {
            return new String[0];
        }
        return names;
    }

    public File[] listFiles() {
        return filesOf(list());
    }

    /** The files of these names in this directory; null for null. */
    private File[] filesOf(String[] names) {
        if (names == null) {
            return null;
        }
        File[] files = new File[names.length];
        for (int i = 0; i < names.length; i++) {
            files[i] = new File(this, names[i]);
        }
        return files;
    }

    /** The names this filter accepts, or null when this is not a directory. */
    public String[] list(FilenameFilter filter) {
        String[] names = list();
        if (names == null || filter == null) {
            return names;
        }
        int kept = 0;
        for (int i = 0; i < names.length; i++) {
            if (filter.accept(this, names[i])) {
                names[kept++] = names[i];
            }
        }
        String[] result = new String[kept];
        System.arraycopy(names, 0, result, 0, kept);
        return result;
    }

    public File[] listFiles(FilenameFilter filter) {
        return filesOf(list(filter));
    }

    public File[] listFiles(FileFilter filter) {
        File[] files = listFiles();
        if (files == null || filter == null) {
            return files;
        }
        int kept = 0;
        for (int i = 0; i < files.length; i++) {
            if (filter.accept(files[i])) {
                files[kept++] = files[i];
            }
        }
        File[] result = new File[kept];
        System.arraycopy(files, 0, result, 0, kept);
        return result;
    }

    private static java.util.Random tempNames;

    private static synchronized long nextTempNumber() {
        if (tempNames == null) {
            tempNames = new java.util.Random();
        }
        return tempNames.nextLong() & Long.MAX_VALUE;
    }

    /**
     * Creates a new empty file named prefix, a random number and suffix (".tmp" when null) in
     * directory (java.io.tmpdir when null), trying other numbers while the name is taken.
     */
    public static File createTempFile(String prefix, String suffix, File directory) throws IOException {
        if (prefix.length() < 3) {
            throw new IllegalArgumentException("Prefix string too short");
        }
        String end = suffix == null ? ".tmp" : suffix;
        File dir = directory != null ? directory : new File(System.getProperty("java.io.tmpdir", "/tmp"));
        while (true) {
            File f = new File(dir, prefix + nextTempNumber() + end);
            if (f.createNewFile()) {
                return f;
            }
            // createNewFile also answers false when it cannot create the file at all.
            if (!f.exists()) {
                throw new IOException("Cannot create " + f.getPath());
            }
        }
    }

    public static File createTempFile(String prefix, String suffix) throws IOException {
        return createTempFile(prefix, suffix, null);
    }

    public long getTotalSpace() {
        return getTotalSpaceNative();
    }

    public long getFreeSpace() {
        return getFreeSpaceNative();
    }

    public long getUsableSpace() {
        return getUsableSpaceNative();
    }

    private native boolean nativeExists();

    private native boolean isFileNative();

    private native boolean isDirectoryNative();

    private native boolean isLinkNative();

    private native boolean isHiddenNative();

    private native boolean isAbsoluteNative();

    private native boolean canReadNative();

    private native boolean canWriteNative();

    private native boolean canExecNative();

    private native boolean setReadOnlyNative();

    private native boolean setReadNative(boolean enable, boolean ownerOnly);

    private native boolean setWriteNative(boolean enable, boolean ownerOnly);

    private native boolean setExecNative(boolean enable, boolean ownerOnly);

    private native long lengthNative();

    private native long lastModifiedNative();

    private native boolean setLastModifiedNative(long time);

    private native boolean mkdirNative();

    private native boolean deleteNative();

    private native boolean renameToNative(File destination);

    private native boolean createNewFileNative() throws IOException;

    private native String[] listNative();

    private native String getAbsolutePathNative();

    private native String getCanonicalPathNative() throws IOException;

    private native long getTotalSpaceNative();

    private native long getFreeSpaceNative();

    private native long getUsableSpaceNative();

    /** The one root of this file system. */
    public static File[] listRoots() {
        return new File[] {new File(separator)};
    }

    /**
     * @deprecated the path is not escaped: characters that URLs must escape stay as they
     * are. A "file:" URL of the absolute path, ending in a slash for a directory.
     */
    public java.net.URL toURL() throws java.net.MalformedURLException {
        String path = getAbsolutePath();
        if (!path.startsWith("/")) {
            path = "/" + path;
        }
        if (!path.endsWith("/") && isDirectory()) {
            path = path + "/";
        }
        return new java.net.URL("file:" + path);
    }

    public int compareTo(File other) {
        return path.compareTo(other.path);
    }

    public boolean equals(Object o) {
        return o instanceof File && ((File) o).path.equals(path);
    }

    public int hashCode() {
        return path.hashCode() ^ 1234321;
    }

    public String toString() {
        return path;
    }
}
