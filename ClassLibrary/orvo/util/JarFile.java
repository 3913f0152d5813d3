package orvo.util;

/**
 * An archive opened by the virtual machine's archive reader. jar is its native handle
 * (0 once closed) and priv the reader's private word.
 */
public final class JarFile {
    private int jar;
    private int priv;
    private final String name;

    public JarFile(String name) throws java.io.IOException {
        this.name = name;
        open(name);
    }

    private native void open(String name) throws java.io.IOException;

    /** The inflated bytes of the entry, or null when the archive has none of that name. */
    public native byte[] getEntryBytes(String entry) throws java.io.IOException;

    private native void closeNative();

    public synchronized void close() {
        if (jar != 0) {
            closeNative();
        }
    }

    public String getName() {
        return name;
    }
}
