package java.net;

import java.io.FileDescriptor;

/**
 * The state of one stream socket. The virtual machine reads and writes these fields:
 * fd (and fd_ipv6 for the IPv6 socket when isIpv6Socket), the remote address and port,
 * the local port and the read timeout in milliseconds.
 */
public abstract class SocketImpl {
    protected FileDescriptor fd;
    FileDescriptor fd_ipv6;
    boolean isIpv6Socket;
    protected InetAddress address;
    protected int port;
    protected int localport;
    int timeout;

    protected FileDescriptor getFileDescriptor() {
        return fd;
    }

    protected InetAddress getInetAddress() {
        return address;
    }

    protected int getPort() {
        return port;
    }

    protected int getLocalPort() {
        return localport;
    }

    public String toString() {
        return "Socket[addr=" + address + ",port=" + port + ",localport=" + localport + "]";
    }
}
