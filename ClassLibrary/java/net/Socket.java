package java.net;

/** A client socket; its state lives in socketImpl. */
public class Socket implements java.io.Closeable {
    SocketImpl socketImpl;

    protected Socket(SocketImpl impl) throws SocketException {
        this.socketImpl = impl;
    }

    public InetAddress getInetAddress() {
        return socketImpl.getInetAddress();
    }

    public int getPort() {
        return socketImpl.getPort();
    }

    public int getLocalPort() {
        return socketImpl.getLocalPort();
    }

    public native void close() throws java.io.IOException;

    public String toString() {
        return socketImpl.toString();
    }
}
