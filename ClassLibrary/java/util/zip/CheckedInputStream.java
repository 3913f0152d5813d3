package java.util.zip;

import java.io.FilterInputStream;
import java.io.IOException;
import java.io.InputStream;

/** Keeps a checksum of the bytes read through it. */
public class CheckedInputStream extends FilterInputStream {
    private final Checksum cksum;

    public CheckedInputStream(InputStream in, Checksum cksum) {
        super(in);
        this.cksum = cksum;
    }

    public int read() throws IOException {
        int b = in.read();
        if (b != -1) {
            cksum.update(b);
        }
        return b;
    }

    public int read(byte[] buf, int off, int len) throws IOException {
        int n = in.read(buf, off, len);
        if (n > 0) {
            cksum.update(buf, off, n);
        }
        return n;
    }

    public long skip(long n) throws IOException {
        byte[] b = new byte[512];
        long total = 0;
        while (total < n) {
            int r = read(b, 0, (int) Math.min(b.length, n - total));
            if (r == -1) {
                break;
            }
            total += r;
        }
        return total;
    }

    public Checksum getChecksum() {
        return cksum;
    }
}
