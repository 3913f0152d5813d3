package java.util.jar;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.util.Enumeration;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/** A zip file read as a JAR: its entries are JarEntries, with the manifest's sections. */
public class JarFile extends ZipFile {
    public static final String MANIFEST_NAME = "META-INF/MANIFEST.MF";

    private Manifest manifest;
    private boolean manifestRead;

    public JarFile(String name) throws IOException {
        this(new File(name), true, ZipFile.OPEN_READ);
    }

    public JarFile(String name, boolean verify) throws IOException {
        this(new File(name), verify, ZipFile.OPEN_READ);
    }

    public JarFile(File file) throws IOException {
        this(file, true, ZipFile.OPEN_READ);
    }

    public JarFile(File file, boolean verify) throws IOException {
        this(file, verify, ZipFile.OPEN_READ);
    }

    // Signatures are not checked, whatever verify says: no entry reports certificates.
    public JarFile(File file, boolean verify, int mode) throws IOException {
        super(file, mode);
    }

    public Manifest getManifest() throws IOException {
        synchronized (this) {
            if (!manifestRead) {
                ZipEntry e = super.getEntry(MANIFEST_NAME);
                if (e != null) {
                    InputStream in = super.getInputStream(e);
                    try {
                        manifest = new Manifest(in);
                    } finally {
                        in.close();
                    }
                }
                manifestRead = true;
            }
            return manifest;
        }
    }

    public JarEntry getJarEntry(String name) {
        return (JarEntry) getEntry(name);
    }

    public ZipEntry getEntry(String name) {
        ZipEntry e = super.getEntry(name);
        return e == null ? null : toJarEntry(e);
    }

    public Enumeration<JarEntry> entries() {
        final Enumeration<? extends ZipEntry> all = super.entries();
        return new Enumeration<JarEntry>() {
            public boolean hasMoreElements() {
                return all.hasMoreElements();
            }

            public JarEntry nextElement() {
                return toJarEntry(all.nextElement());
            }
        };
    }

    public synchronized InputStream getInputStream(ZipEntry ze) throws IOException {
        return super.getInputStream(ze);
    }

    private JarEntry toJarEntry(ZipEntry e) {
        JarEntry j = new JarEntry(e);
        try {
            Manifest m = getManifest();
            if (m != null) {
                j.attr = m.getAttributes(e.getName());
            }
        } catch (IOException x) {
            // An unreadable manifest leaves the entry without attributes.
        }
        return j;
    }
}
