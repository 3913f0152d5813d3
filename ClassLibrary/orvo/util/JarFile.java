package orvo.util;

/**
 * An archive of classes and resources read by the virtual machine's own readers: a KEP
 * archive or a JAR (ZIP) archive, from a file or from bytes in memory. jar and priv hold
 * the native JAR and KEP records; at most one is set while the archive is open, and both
 * are 0 once it is closed.
 */
public final class JarFile {
    private int jar;
    private int priv;
    /** The bytes an archive in memory is read from; kept while the archive is open. */
    private byte[] image;

    /** Opens the archive file: a KEP archive when the path ends in ".kep", else a JAR. */
    public JarFile(String path) throws java.io.IOException {
        open(path, 0);
    }

    /** Opens an archive held in the bytes, which must not change while it is open. */
    public JarFile(byte[] bytes, int offset, int length) {
        image = bytes;
        open(bytes, offset, length);
    }

    /** Opens the file; a mode other than 0 defers reading a JAR until it is first used. */
    private native void open(String path, int mode) throws java.io.FileNotFoundException;

    private native void open(byte[] bytes, int offset, int length);

    /** Whether the archive is open and readable, reading a deferred JAR now. */
    public native boolean ensureLoaded();

    /** Closes the archive; later reads find nothing. */
    public native void close();

    public native int getNumberOfClasses();

    public native int getNumberOfResources();

    /** The internal names of the classes ("a/b/C"), or null when the archive is closed. */
    public native String[] getClassNames();

    public native String[] getResourceNames();

    /** The bytes of the class of that internal name, or null. */
    public native byte[] getClass(String internalName);

    /** The bytes of the resource (names are case-sensitive), or null. */
    public native byte[] getResource(String name);

    /** The archive's name: its path, "<unnamed>" or "memfs<N>" for bytes; null when closed. */
    public native String getName();
}
