package java.io;

import java.util.Enumeration;

/** Reads the streams of an enumeration one after another, closing each at its end. */
public class SequenceInputStream extends InputStream {
    private final Enumeration<? extends InputStream> streams;
    private InputStream in;

    public SequenceInputStream(Enumeration<? extends InputStream> e) {
        this.streams = e;
        try {
            nextStream();
        } catch (IOException ex) {
            // Only the close of a previous stream can fail, and there is none yet.
            throw new Error("panic");
        }
    }

    public SequenceInputStream(InputStream s1, InputStream s2) {
        this(pair(s1, s2));
    }

    private static Enumeration<InputStream> pair(InputStream s1, InputStream s2) {
        java.util.Vector<InputStream> v = new java.util.Vector<InputStream>(2);
        v.addElement(s1);
        v.addElement(s2);
        return v.elements();
    }

    /** Closes the current stream and takes the next, or none at the end. */
    final void nextStream() throws IOException {
        if (in != null) {
            in.close();
        }
        if (streams.hasMoreElements()) {
            in = streams.nextElement();
            if (in == null) {
                throw new NullPointerException();
            }
        } else {
            in = null;
        }
    }

    public int available() throws IOException {
        return in == null ? 0 : in.available();
    }

    public int read() throws IOException {
        while (in != null) {
            int c = in.read();
            if (c != -1) {
                return c;
            }
            nextStream();
        }
        return -1;
    }

    /** Reads from the current stream only; -1 once every stream has ended. */
    public int read(byte[] b, int off, int len) throws IOException {
        if (in == null) {
            return -1;
        }
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || len < 0 || len > b.length - off) {
            throw new IndexOutOfBoundsException();
        }
        if (len == 0) {
            return 0;
        }
        while (in != null) {
            int n = in.read(b, off, len);
            if (n > 0) {
                return n;
            }
            nextStream();
        }
        return -1;
    }

    /** Closes this and every stream not yet read to its end. */
    public void close() throws IOException {
        do {
            nextStream();
        } while (in != null);
    }
}
