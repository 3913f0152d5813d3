package java.net;

import java.io.FileDescriptor;

/**
 * The state of one datagram socket, read and written by the virtual machine: fd (and
 * fd_ipv6 when isIpv6Socket), the local port and the receive timeout in milliseconds.
 */
public abstract class DatagramSocketImpl {
    protected FileDescriptor fd;
    FileDescriptor fd_ipv6;
    boolean isIpv6Socket;
    protected int localPort;
    int soTimeout;

    protected FileDescriptor getFileDescriptor() {
        return fd;
    }

    protected int getLocalPort() {
        return localPort;
    }
}
