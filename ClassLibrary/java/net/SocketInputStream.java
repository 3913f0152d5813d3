package java.net;

import java.io.IOException;
import java.io.InputStream;

/** Reads from a connected socket, straight into the caller's array. */
class SocketInputStream extends InputStream {
    private final SocketImpl socketImpl;
    private boolean eof;

    SocketInputStream(SocketImpl impl) {
        this.socketImpl = impl;
    }

    public int read() throws IOException {
        byte[] one = new byte[1];
        int n = read(one, 0, 1);
        return n <= 0 ? -1 : one[0] & 0xff;
    }

    public int read(byte[] b) throws IOException {
        return read(b, 0, b.length);
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (eof) {
            return -1;
        }
        int n = nativeRead(b, off, len);
        if (n == -1) {
            eof = true;
        }
        return n;
    }

    public long skip(long n) throws IOException {
        if (n <= 0) {
            return 0;
        }
        byte[] scratch = new byte[(int) Math.min(n, 1024)];
        long left = n;
        while (left > 0) {
            int got = read(scratch, 0, (int) Math.min(left, scratch.length));
            if (got < 0) {
                break;
            }
            left -= got;
        }
        return n - left;
    }

    public void close() throws IOException {
        socketImpl.close();
    }

    public native int available() throws IOException;

    private native int nativeRead(byte[] b, int off, int len) throws IOException;
}
