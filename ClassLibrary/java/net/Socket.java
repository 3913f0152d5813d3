package java.net;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/** A client socket: one end of a TCP connection. Its state lives in socketImpl. */
public class Socket implements java.io.Closeable {
    private static SocketImplFactory factory;

    SocketImpl socketImpl;
    private boolean created;
    private boolean bound;
    private boolean connected;
    private boolean closed;
    private final Object closeLock = new Object();

    public Socket() {
        socketImpl = newImpl();
    }

    public Socket(String host, int port) throws UnknownHostException, IOException {
        this(InetAddress.getByName(host), port, null, 0);
    }

    public Socket(InetAddress address, int port) throws IOException {
        this(address, port, null, 0);
    }

    public Socket(String host, int port, InetAddress localAddr, int localPort) throws IOException {
        this(InetAddress.getByName(host), port, localAddr, localPort);
    }

    public Socket(InetAddress address, int port, InetAddress localAddr, int localPort) throws IOException {
        this();
        if (address == null) {
            throw new NullPointerException();
        }
        try {
            if (localAddr != null || localPort != 0) {
                bind(new InetSocketAddress(localAddr, localPort));
            }
            connect(new InetSocketAddress(address, port));
        } catch (IOException e) {
            close();
            throw e;
        }
    }

    /** @deprecated use DatagramSocket instead of a stream flag of false */
    public Socket(String host, int port, boolean stream) throws IOException {
        this(InetAddress.getByName(host), port, null, 0);
    }

    /** @deprecated use DatagramSocket instead of a stream flag of false */
    public Socket(InetAddress host, int port, boolean stream) throws IOException {
        this(host, port, null, 0);
    }

    protected Socket(SocketImpl impl) throws SocketException {
        this.socketImpl = impl;
    }

    private static SocketImpl newImpl() {
        return factory != null ? factory.createSocketImpl() : new PlainSocketImpl();
    }

    public static synchronized void setSocketImplFactory(SocketImplFactory fac) throws IOException {
        if (factory != null) {
            throw new SocketException("factory already defined");
        }
        factory = fac;
    }

    /** Creates the system socket on first need. */
    void ensureCreated() throws IOException {
        if (!created) {
            socketImpl.create(true);
            created = true;
        }
    }

    /** A socket that ServerSocket.accept fills in: created and connected by the accept. */
    void markAccepted() {
        created = true;
        bound = true;
        connected = true;
    }

    public void connect(SocketAddress endpoint) throws IOException {
        connect(endpoint, 0);
    }

    public void connect(SocketAddress endpoint, int timeout) throws IOException {
        if (endpoint == null) {
            throw new IllegalArgumentException("connect: The address can't be null");
        }
        if (timeout < 0) {
            throw new IllegalArgumentException("connect: timeout can't be negative");
        }
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        if (connected) {
            throw new SocketException("already connected");
        }
        if (!(endpoint instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("Unsupported address type");
        }
        InetSocketAddress target = (InetSocketAddress) endpoint;
        if (target.isUnresolved()) {
            throw new UnknownHostException(target.getHostName());
        }
        ensureCreated();
        socketImpl.connect(target, timeout);
        connected = true;
        bound = true;
    }

    public void bind(SocketAddress bindpoint) throws IOException {
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        if (bound) {
            throw new SocketException("Already bound");
        }
        if (bindpoint != null && !(bindpoint instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("Unsupported address type");
        }
        InetSocketAddress local = bindpoint == null ? new InetSocketAddress(0) : (InetSocketAddress) bindpoint;
        if (local.isUnresolved()) {
            throw new SocketException("Unresolved address");
        }
        ensureCreated();
        InetAddress remote = socketImpl.address;
        socketImpl.bind(local.getAddress(), local.getPort());
        // The bind records the local address where the connection keeps the remote one.
        localAddress = socketImpl.address;
        socketImpl.address = remote;
        bound = true;
    }

    private InetAddress localAddress;

    public InetAddress getInetAddress() {
        return connected ? socketImpl.getInetAddress() : null;
    }

    public InetAddress getLocalAddress() {
        if (!bound) {
            return InetAddress.anyLocal();
        }
        try {
            Object local = socketImpl.getOption(SocketOptions.SO_BINDADDR);
            if (local instanceof InetAddress) {
                return (InetAddress) local;
            }
        } catch (SocketException e) {
            // a closed socket answers the wildcard address
        }
        return localAddress != null ? localAddress : InetAddress.anyLocal();
    }

    public int getPort() {
        return connected ? socketImpl.getPort() : 0;
    }

    public int getLocalPort() {
        return bound ? socketImpl.getLocalPort() : -1;
    }

    public SocketAddress getRemoteSocketAddress() {
        return connected ? new InetSocketAddress(getInetAddress(), getPort()) : null;
    }

    public SocketAddress getLocalSocketAddress() {
        return bound ? new InetSocketAddress(getLocalAddress(), getLocalPort()) : null;
    }

    public InputStream getInputStream() throws IOException {
        checkConnectedOpen();
        if (isInputShutdown()) {
            throw new SocketException("Socket input is shutdown");
        }
        return socketImpl.getInputStream();
    }

    public OutputStream getOutputStream() throws IOException {
        checkConnectedOpen();
        if (isOutputShutdown()) {
            throw new SocketException("Socket output is shutdown");
        }
        return socketImpl.getOutputStream();
    }

    private boolean inputShut;
    private boolean outputShut;

    public void shutdownInput() throws IOException {
        checkConnectedOpen();
        if (inputShut) {
            throw new SocketException("Socket input is already shutdown");
        }
        socketImpl.shutdownInput();
        inputShut = true;
    }

    public void shutdownOutput() throws IOException {
        checkConnectedOpen();
        if (outputShut) {
            throw new SocketException("Socket output is already shutdown");
        }
        socketImpl.shutdownOutput();
        outputShut = true;
    }

    private void checkConnectedOpen() throws SocketException {
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        if (!connected) {
            throw new SocketException("Socket is not connected");
        }
    }

    private SocketImpl optionImpl() throws SocketException {
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        try {
            ensureCreated();
        } catch (IOException e) {
            throw new SocketException(e.getMessage());
        }
        return socketImpl;
    }

    public void setTcpNoDelay(boolean on) throws SocketException {
        optionImpl().setOption(SocketOptions.TCP_NODELAY, Boolean.valueOf(on));
    }

    public boolean getTcpNoDelay() throws SocketException {
        return ((Boolean) optionImpl().getOption(SocketOptions.TCP_NODELAY)).booleanValue();
    }

    public void setSoLinger(boolean on, int linger) throws SocketException {
        if (!on) {
            optionImpl().setOption(SocketOptions.SO_LINGER, Integer.valueOf(-1));
            return;
        }
        if (linger < 0) {
            throw new IllegalArgumentException("invalid value for SO_LINGER");
        }
        optionImpl().setOption(SocketOptions.SO_LINGER, Integer.valueOf(Math.min(linger, 65535)));
    }

    public int getSoLinger() throws SocketException {
        Object value = optionImpl().getOption(SocketOptions.SO_LINGER);
        return value instanceof Integer ? ((Integer) value).intValue() : -1;
    }

    public void sendUrgentData(int data) throws IOException {
        if (!socketImpl.supportsUrgentData()) {
            throw new SocketException("Urgent data not supported");
        }
        socketImpl.sendUrgentData(data);
    }

    public void setOOBInline(boolean on) throws SocketException {
        optionImpl().setOption(SocketOptions.SO_OOBINLINE, Boolean.valueOf(on));
    }

    public boolean getOOBInline() throws SocketException {
        return ((Boolean) optionImpl().getOption(SocketOptions.SO_OOBINLINE)).booleanValue();
    }

    public synchronized void setSoTimeout(int timeout) throws SocketException {
        if (timeout < 0) {
            throw new IllegalArgumentException("timeout can't be negative");
        }
        optionImpl().setOption(SocketOptions.SO_TIMEOUT, Integer.valueOf(timeout));
    }

    public synchronized int getSoTimeout() throws SocketException {
        return ((Integer) optionImpl().getOption(SocketOptions.SO_TIMEOUT)).intValue();
    }

    public synchronized void setSendBufferSize(int size) throws SocketException {
        if (size <= 0) {
            throw new IllegalArgumentException("negative send size");
        }
        optionImpl().setOption(SocketOptions.SO_SNDBUF, Integer.valueOf(size));
    }

    public synchronized int getSendBufferSize() throws SocketException {
        return ((Integer) optionImpl().getOption(SocketOptions.SO_SNDBUF)).intValue();
    }

    public synchronized void setReceiveBufferSize(int size) throws SocketException {
        if (size <= 0) {
            throw new IllegalArgumentException("invalid receive size");
        }
        optionImpl().setOption(SocketOptions.SO_RCVBUF, Integer.valueOf(size));
    }

    public synchronized int getReceiveBufferSize() throws SocketException {
        return ((Integer) optionImpl().getOption(SocketOptions.SO_RCVBUF)).intValue();
    }

    public void setKeepAlive(boolean on) throws SocketException {
        optionImpl().setOption(SocketOptions.SO_KEEPALIVE, Boolean.valueOf(on));
    }

    public boolean getKeepAlive() throws SocketException {
        return ((Boolean) optionImpl().getOption(SocketOptions.SO_KEEPALIVE)).booleanValue();
    }

    public void setTrafficClass(int tc) throws SocketException {
        if (tc < 0 || tc > 255) {
            throw new IllegalArgumentException("tc is not in range 0 -- 255");
        }
        optionImpl().setOption(SocketOptions.IP_TOS, Integer.valueOf(tc));
    }

    public int getTrafficClass() throws SocketException {
        return ((Integer) optionImpl().getOption(SocketOptions.IP_TOS)).intValue();
    }

    public void setReuseAddress(boolean on) throws SocketException {
        optionImpl().setOption(SocketOptions.SO_REUSEADDR, Boolean.valueOf(on));
    }

    public boolean getReuseAddress() throws SocketException {
        return ((Boolean) optionImpl().getOption(SocketOptions.SO_REUSEADDR)).booleanValue();
    }

    public void setPerformancePreferences(int connectionTime, int latency, int bandwidth) {
    }

    public void close() throws IOException {
        synchronized (closeLock) {
            if (closed) {
                return;
            }
            closed = true;
        }
        if (created) {
            socketImpl.close();
        }
    }

    public boolean isConnected() {
        return connected;
    }

    public boolean isBound() {
        return bound;
    }

    public boolean isClosed() {
        synchronized (closeLock) {
            return closed;
        }
    }

    public boolean isInputShutdown() {
        return inputShut;
    }

    public boolean isOutputShutdown() {
        return outputShut;
    }

    public String toString() {
        if (connected) {
            return "Socket[addr=" + getInetAddress() + ",port=" + getPort() + ",localport=" + getLocalPort() + "]";
        }
        return "Socket[unconnected]";
    }
}
