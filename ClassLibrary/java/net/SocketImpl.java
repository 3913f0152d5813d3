package java.net;

import java.io.FileDescriptor;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The state of one stream socket. The virtual machine reads and writes these fields:
 * fd (a null FileDescriptor once the socket is closed), isIpv6Socket, the remote address
 * and port, the local port and the read timeout in milliseconds (0: none).
 */
public abstract class SocketImpl implements SocketOptions {
    protected FileDescriptor fd;
    FileDescriptor fd_ipv6;
    boolean isIpv6Socket;
    protected InetAddress address;
    protected int port;
    protected int localport;
    int timeout;

    public SocketImpl() {
    }

    protected abstract void create(boolean stream) throws IOException;

    protected abstract void connect(String host, int port) throws IOException;

    protected abstract void connect(InetAddress address, int port) throws IOException;

    protected abstract void connect(SocketAddress address, int timeout) throws IOException;

    protected abstract void bind(InetAddress host, int port) throws IOException;

    protected abstract void listen(int backlog) throws IOException;

    protected abstract void accept(SocketImpl s) throws IOException;

    protected abstract InputStream getInputStream() throws IOException;

    protected abstract OutputStream getOutputStream() throws IOException;

    protected abstract int available() throws IOException;

    protected abstract void close() throws IOException;

    protected void shutdownInput() throws IOException {
        throw new IOException("Method not implemented!");
    }

    protected void shutdownOutput() throws IOException {
        throw new IOException("Method not implemented!");
    }

    protected FileDescriptor getFileDescriptor() {
        return fd;
    }

    protected InetAddress getInetAddress() {
        return address;
    }

    protected int getPort() {
        return port;
    }

    protected boolean supportsUrgentData() {
        return false;
    }

    protected abstract void sendUrgentData(int data) throws IOException;

    protected int getLocalPort() {
        return localport;
    }

    protected void setPerformancePreferences(int connectionTime, int latency, int bandwidth) {
    }

    public String toString() {
        return "Socket[addr=" + address + ",port=" + port + ",localport=" + localport + "]";
    }
}
