package java.net;

import java.io.IOException;
import java.io.InputStream;

/** Reads from a connected socket. */
class SocketInputStream extends InputStream {
    private final SocketImpl socketImpl;

    SocketInputStream(SocketImpl impl) {
        this.socketImpl = impl;
    }

    public int read() throws IOException {
        byte[] one = new byte[1];
        int n = read(one, 0, 1);
        return n <= 0 ? -1 : one[0] & 0xff;
    }

    public native int read(byte[] b, int off, int len) throws IOException;

    public native int available() throws IOException;
}
