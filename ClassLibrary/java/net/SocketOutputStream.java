package java.net;

import java.io.IOException;
import java.io.OutputStream;

/** Writes to a connected socket. */
class SocketOutputStream extends OutputStream {
    private final SocketImpl socketImpl;

    SocketOutputStream(SocketImpl impl) {
        this.socketImpl = impl;
    }

    public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    public native void write(byte[] b, int off, int len) throws IOException;
}
