package java.net;

import java.io.IOException;
import java.io.OutputStream;

/** Writes to a connected socket, straight from the caller's array; a write returns once
 * every byte has been handed to the system. */
class SocketOutputStream extends OutputStream {
    private final SocketImpl socketImpl;

    SocketOutputStream(SocketImpl impl) {
        this.socketImpl = impl;
    }

    public void write(int b) throws IOException {
        nativeWrite(b);
    }

    public void write(byte[] b) throws IOException {
        nativeWrite(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        nativeWrite(b, off, len);
    }

    public void close() throws IOException {
        socketImpl.close();
    }

    private native void nativeWrite(int b) throws IOException;

    private native void nativeWrite(byte[] b, int off, int len) throws IOException;

    native int nativeWriteNonBlocking(byte[] b, int off, int len) throws IOException;
}
