package java.util.jar;

import java.io.IOException;
import java.io.InputStream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;

/** Reads a JAR as a stream; a manifest among the first entries is read and kept aside. */
public class JarInputStream extends ZipInputStream {
    private Manifest manifest;
    private JarEntry first;

    public JarInputStream(InputStream in) throws IOException {
        this(in, true);
    }

    public JarInputStream(InputStream in, boolean verify) throws IOException {
        super(in);
        JarEntry e = (JarEntry) super.getNextEntry();
        if (e != null && e.getName().equalsIgnoreCase("META-INF/")) {
            e = (JarEntry) super.getNextEntry();
        }
        if (e != null && e.getName().equalsIgnoreCase(JarFile.MANIFEST_NAME)) {
            // Reading this stream up to the entry's end reads just the manifest.
            manifest = new Manifest(this);
            e = (JarEntry) super.getNextEntry();
        }
        first = e;
    }

    public Manifest getManifest() {
        return manifest;
    }

    public ZipEntry getNextEntry() throws IOException {
        if (first != null) {
            JarEntry e = first;
            first = null;
            return e;
        }
        return super.getNextEntry();
    }

    public JarEntry getNextJarEntry() throws IOException {
        return (JarEntry) getNextEntry();
    }

    protected ZipEntry createZipEntry(String name) {
        JarEntry e = new JarEntry(name);
        if (manifest != null) {
            e.attr = manifest.getAttributes(name);
        }
        return e;
    }
}
