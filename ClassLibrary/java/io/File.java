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

    public boolean isAbsolute() {
        return path.startsWith("/");
    }

    public String getAbsolutePath() {
        return isAbsolute() ? path : join(System.getProperty("user.dir"), path);
    }

    public File getAbsoluteFile() {
        return new File(getAbsolutePath());
    }

    public native boolean exists();

    public native boolean isDirectory();

    public native boolean isFile();

    public native long length();

    public native boolean delete();

    public native String[] list();

    public native boolean mkdir();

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
