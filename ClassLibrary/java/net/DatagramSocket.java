package java.net;

import java.io.IOException;

/** A socket that sends and receives UDP datagrams. */
public class DatagramSocket implements java.io.Closeable {
    private static DatagramSocketImplFactory factory;

    final DatagramSocketImpl impl;
    private boolean bound;
    private boolean closed;
    private final Object closeLock = new Object();
    private InetAddress connectedAddress;
    private int connectedPort = -1;
    private InetAddress boundAddress;

    public DatagramSocket() throws SocketException {
        this(new InetSocketAddress(0));
    }

    protected DatagramSocket(DatagramSocketImpl impl) {
        if (impl == null) {
            throw new NullPointerException();
        }
        this.impl = impl;
    }

    public DatagramSocket(SocketAddress bindaddr) throws SocketException {
        impl = factory != null ? factory.createDatagramSocketImpl() : new PlainDatagramSocketImpl();
        impl.create();
        if (bindaddr != null) {
            try {
                bind(bindaddr);
            } catch (SocketException e) {
                close();
                throw e;
            }
        }
    }

    public DatagramSocket(int port) throws SocketException {
        this(port, null);
    }

    public DatagramSocket(int port, InetAddress laddr) throws SocketException {
        this(new InetSocketAddress(laddr, port));
    }

    public static synchronized void setDatagramSocketImplFactory(DatagramSocketImplFactory fac) throws IOException {
        if (factory != null) {
            throw new SocketException("factory already defined");
        }
        factory = fac;
    }

    public synchronized void bind(SocketAddress addr) throws SocketException {
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        if (bound) {
            throw new SocketException("already bound");
        }
        if (addr == null) {
            addr = new InetSocketAddress(0);
        }
        if (!(addr instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("Unsupported address type!");
        }
        InetSocketAddress local = (InetSocketAddress) addr;
        if (local.isUnresolved()) {
            throw new SocketException("Unresolved address");
        }
        impl.bind(local.getPort(), local.getAddress());
        boundAddress = local.getAddress();
        bound = true;
    }

    public void connect(InetAddress address, int port) {
        try {
            connectInternal(address, port);
        } catch (SocketException e) {
            throw new Error("connect failed", e);
        }
    }

    public void connect(SocketAddress addr) throws SocketException {
        if (addr == null) {
            throw new IllegalArgumentException("Address can't be null");
        }
        if (!(addr instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("Unsupported address type");
        }
        InetSocketAddress target = (InetSocketAddress) addr;
        if (target.isUnresolved()) {
            throw new SocketException("Unresolved address");
        }
        connectInternal(target.getAddress(), target.getPort());
    }

    private synchronized void connectInternal(InetAddress address, int port) throws SocketException {
        if (address == null) {
            throw new IllegalArgumentException("connect: null address");
        }
        if (port < 0 || port > 0xFFFF) {
            throw new IllegalArgumentException("connect: " + port);
        }
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        if (!bound) {
            bind(new InetSocketAddress(0));
        }
        impl.connect(address, port);
        connectedAddress = address;
        connectedPort = port;
    }

    public void disconnect() {
        synchronized (this) {
            if (isClosed() || connectedAddress == null) {
                return;
            }
            impl.disconnect();
            connectedAddress = null;
            connectedPort = -1;
        }
    }

    public boolean isBound() {
        return bound;
    }

    public boolean isConnected() {
        return connectedAddress != null;
    }

    public InetAddress getInetAddress() {
        return connectedAddress;
    }

    public int getPort() {
        return connectedPort;
    }

    public SocketAddress getRemoteSocketAddress() {
        return isConnected() ? new InetSocketAddress(connectedAddress, connectedPort) : null;
    }

    public SocketAddress getLocalSocketAddress() {
        if (isClosed() || !bound) {
            return null;
        }
        return new InetSocketAddress(getLocalAddress(), getLocalPort());
    }

    public void send(DatagramPacket p) throws IOException {
        synchronized (p) {
            if (isClosed()) {
                throw new SocketException("Socket closed");
            }
            InetAddress target = p.getAddress();
            if (connectedAddress != null) {
                if (target == null) {
                    p.setAddress(connectedAddress);
                    p.setPort(connectedPort);
                } else if (!target.equals(connectedAddress) || p.getPort() != connectedPort) {
                    throw new IllegalArgumentException("connected address and packet address differ");
                }
            } else if (target == null) {
                throw new IllegalArgumentException("Address not set");
            } else if (p.getPort() < 0) {
                throw new IllegalArgumentException("port out of range:" + p.getPort());
            }
            if (!bound) {
                bind(new InetSocketAddress(0));
            }
            impl.send(p);
        }
    }

    public synchronized void receive(DatagramPacket p) throws IOException {
        synchronized (p) {
            if (isClosed()) {
                throw new SocketException("Socket is closed");
            }
            if (!bound) {
                bind(new InetSocketAddress(0));
            }
            try {
                impl.receive(p);
            } catch (SocketTimeoutException e) {
                if (isClosed()) {
                    throw new SocketException("Socket closed");
                }
                throw new SocketTimeoutException("Receive timed out");
            }
            if (connectedAddress != null && !(connectedAddress.equals(p.getAddress()) && connectedPort == p.getPort())) {
                // A datagram from elsewhere that arrived before the connect: dropped.
                receive(p);
            }
        }
    }

    public InetAddress getLocalAddress() {
        if (isClosed()) {
            return null;
        }
        try {
            Object local = impl.getOption(SocketOptions.SO_BINDADDR);
            if (local instanceof InetAddress) {
                InetAddress a = (InetAddress) local;
                if (a.isAnyLocalAddress()) {
                    return InetAddress.anyLocal();
                }
                return a;
            }
        } catch (SocketException e) {
            // answered by the address it was bound to
        }
        return boundAddress != null ? boundAddress : InetAddress.anyLocal();
    }

    public int getLocalPort() {
        if (isClosed()) {
            return -1;
        }
        return bound ? impl.getLocalPort() : 0;
    }

    SocketOptions options() throws SocketException {
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        return impl;
    }

    public synchronized void setSoTimeout(int timeout) throws SocketException {
        if (timeout < 0) {
            throw new IllegalArgumentException("timeout < 0");
        }
        options().setOption(SocketOptions.SO_TIMEOUT, Integer.valueOf(timeout));
    }

    public synchronized int getSoTimeout() throws SocketException {
        return ((Integer) options().getOption(SocketOptions.SO_TIMEOUT)).intValue();
    }

    public synchronized void setSendBufferSize(int size) throws SocketException {
        if (size <= 0) {
            throw new IllegalArgumentException("negative send size");
        }
        options().setOption(SocketOptions.SO_SNDBUF, Integer.valueOf(size));
    }

    public synchronized int getSendBufferSize() throws SocketException {
        return ((Integer) options().getOption(SocketOptions.SO_SNDBUF)).intValue();
    }

    public synchronized void setReceiveBufferSize(int size) throws SocketException {
        if (size <= 0) {
            throw new IllegalArgumentException("invalid receive size");
        }
        options().setOption(SocketOptions.SO_RCVBUF, Integer.valueOf(size));
    }

    public synchronized int getReceiveBufferSize() throws SocketException {
        return ((Integer) options().getOption(SocketOptions.SO_RCVBUF)).intValue();
    }

    public synchronized void setReuseAddress(boolean on) throws SocketException {
        options().setOption(SocketOptions.SO_REUSEADDR, Boolean.valueOf(on));
    }

    public synchronized boolean getReuseAddress() throws SocketException {
        return ((Boolean) options().getOption(SocketOptions.SO_REUSEADDR)).booleanValue();
    }

    public synchronized void setBroadcast(boolean on) throws SocketException {
        options().setOption(SocketOptions.SO_BROADCAST, Boolean.valueOf(on));
    }

    public synchronized boolean getBroadcast() throws SocketException {
        return ((Boolean) options().getOption(SocketOptions.SO_BROADCAST)).booleanValue();
    }

    public synchronized void setTrafficClass(int tc) throws SocketException {
        if (tc < 0 || tc > 255) {
            throw new IllegalArgumentException("tc is not in range 0 -- 255");
        }
        options().setOption(SocketOptions.IP_TOS, Integer.valueOf(tc));
    }

    public synchronized int getTrafficClass() throws SocketException {
        return ((Integer) options().getOption(SocketOptions.IP_TOS)).intValue();
    }

    public void close() {
        synchronized (closeLock) {
            if (closed) {
                return;
            }
            closed = true;
        }
        impl.close();
    }

    public boolean isClosed() {
        synchronized (closeLock) {
            return closed;
        }
    }
}
