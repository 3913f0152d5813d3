package orvo.util;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URL;
import java.util.ArrayList;

/**
 * A search path of directories and JAR archives, as the class path and URL class loaders
 * name them: finds the classes and resources they hold and names each resource with a
 * "file:" URL (in a directory) or a "jar:file:...!/" URL (in an archive). Archives are
 * opened when first searched and stay open while the path lives.
 */
public final class ResourcePath {
    private final ArrayList<String> paths = new ArrayList<String>();
    /** Per element: a JarFile once opened, Boolean.FALSE when it cannot be read, else null. */
    private final ArrayList<Object> archives = new ArrayList<Object>();

    /** Adds an element behind the present ones: a directory, or a file read as an archive. */
    public synchronized void add(String path) {
        paths.add(new File(path).getAbsolutePath());
        archives.add(null);
    }

    /** Adds every element of a class-path text, separated by the path separator. */
    public void addAll(String classPath) {
        if (classPath == null) {
            return;
        }
        int start = 0;
        while (start <= classPath.length()) {
            int end = classPath.indexOf(File.pathSeparatorChar, start);
            if (end < 0) {
                end = classPath.length();
            }
            if (end > start) {
                add(classPath.substring(start, end));
            }
            start = end + 1;
        }
    }

    /** The URL of the first element holding the resource, or null. */
    public URL find(String name) {
        ArrayList<URL> found = search(name, true);
        return found.isEmpty() ? null : found.get(0);
    }

    /** The URLs of every element holding the resource, in path order. */
    public ArrayList<URL> findAll(String name) {
        return search(name, false);
    }

    /** The bytes of the class of that binary name ("a.b.C") from the first element holding it. */
    public byte[] findClass(String binaryName) {
        String name = binaryName.replace('.', '/') + ".class";
        int count = size();
        for (int i = 0; i < count; i++) {
            byte[] bytes = read(i, name);
            if (bytes != null) {
                return bytes;
            }
        }
        return null;
    }

    private synchronized int size() {
        return paths.size();
    }

    private ArrayList<URL> search(String name, boolean firstOnly) {
        ArrayList<URL> found = new ArrayList<URL>();
        if (name == null || name.startsWith("/")) {
            return found;
        }
        int count = size();
        for (int i = 0; i < count && !(firstOnly && !found.isEmpty()); i++) {
            URL url = urlIn(i, name);
            if (url != null) {
                found.add(url);
            }
        }
        return found;
    }

    private URL urlIn(int index, String name) {
        String path;
        synchronized (this) {
            path = paths.get(index);
        }
        try {
            if (new File(path).isDirectory()) {
                File file = new File(path, name);
                return file.isFile() ? new URL("file:" + file.getPath()) : null;
            }
            JarFile jar = archive(index);
            return jar != null && jar.getResource(name) != null ? new URL("jar:file:" + path + "!/" + name) : null;
        } catch (MalformedURLException e) {
            return null;
        }
    }

    private byte[] read(int index, String name) {
        String path;
        synchronized (this) {
            path = paths.get(index);
        }
        if (new File(path).isDirectory()) {
            File file = new File(path, name);
            if (!file.isFile()) {
                return null;
            }
            try {
                return readAll(new FileInputStream(file));
            } catch (IOException e) {
                return null;
            }
        }
        JarFile jar = archive(index);
        return jar != null ? jar.getResource(name) : null;
    }

    private synchronized JarFile archive(int index) {
        Object held = archives.get(index);
        if (held == null) {
            try {
                held = new JarFile(paths.get(index));
                if (!((JarFile) held).ensureLoaded()) {
                    held = Boolean.FALSE;
                }
            } catch (IOException e) {
                held = Boolean.FALSE;
            }
            archives.set(index, held);
        }
        return held instanceof JarFile ? (JarFile) held : null;
    }

    /** Reads the stream to its end and closes it. */
    public static byte[] readAll(InputStream in) throws IOException {
        try {
            byte[] buffer = new byte[4096];
            int length = 0;
            for (int n; (n = in.read(buffer, length, buffer.length - length)) > 0;) {
                length += n;
                if (length == buffer.length) {
                    byte[] grown = new byte[buffer.length * 2];
                    System.arraycopy(buffer, 0, grown, 0, length);
                    buffer = grown;
                }
            }
            byte[] result = new byte[length];
            System.arraycopy(buffer, 0, result, 0, length);
            return result;
        } finally {
            in.close();
        }
    }

    /** Opens a "jar:file:<archive>!/<entry>" URL's entry; FileNotFoundException when absent. */
    public static InputStream openJarEntry(String file) throws IOException {
        int bang = file.indexOf("!/");
        if (!file.startsWith("file:") || bang < 0) {
            throw new java.net.MalformedURLException("no !/ in jar URL: " + file);
        }
        JarFile jar = new JarFile(file.substring(5, bang));
        try {
            byte[] bytes = jar.getResource(file.substring(bang + 2));
            if (bytes == null) {
                throw new java.io.FileNotFoundException(file);
            }
            return new java.io.ByteArrayInputStream(bytes);
        } finally {
            jar.close();
        }
    }
}
