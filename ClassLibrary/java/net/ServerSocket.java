package java.net;

import java.io.IOException;

/** A listening socket that accepts TCP connections. */
public class ServerSocket implements java.io.Closeable {
    private static SocketImplFactory factory;

    private final SocketImpl impl;
    private boolean created;
    private boolean bound;
    private boolean closed;
    private final Object closeLock = new Object();
    private InetAddress localAddress;

    public ServerSocket() throws IOException {
        impl = factory != null ? factory.createSocketImpl() : new PlainSocketImpl();
    }

    public ServerSocket(int port) throws IOException {
        this(port, 50, null);
    }

    public ServerSocket(int port, int backlog) throws IOException {
        this(port, backlog, null);
    }

    public ServerSocket(int port, int backlog, InetAddress bindAddr) throws IOException {
        this();
        if (port < 0 || port > 0xFFFF) {
            throw new IllegalArgumentException("Port value out of range: " + port);
        }
        try {
            bind(new InetSocketAddress(bindAddr, port), backlog);
        } catch (IOException e) {
            close();
            throw e;
        }
    }

    public static synchronized void setSocketFactory(SocketImplFactory fac) throws IOException {
        if (factory != null) {
            throw new SocketException("factory already defined");
        }
        factory = fac;
    }

    private void ensureCreated() throws IOException {
        if (!created) {
            impl.create(true);
            created = true;
            // A restarted server can take its port again at once.
            impl.setOption(SocketOptions.SO_REUSEADDR, Boolean.TRUE);
        }
    }

    public void bind(SocketAddress endpoint) throws IOException {
        bind(endpoint, 50);
    }

    public void bind(SocketAddress endpoint, int backlog) throws IOException {
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        if (bound) {
            throw new SocketException("Already bound");
        }
        if (endpoint != null && !(endpoint instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("Unsupported address type");
        }
        InetSocketAddress local = endpoint == null ? new InetSocketAddress(0) : (InetSocketAddress) endpoint;
        if (local.isUnresolved()) {
            throw new SocketException("Unresolved address");
        }
        ensureCreated();
        impl.bind(local.getAddress(), local.getPort());
        localAddress = impl.address;
        impl.listen(backlog < 1 ? 50 : backlog);
        bound = true;
    }

    public InetAddress getInetAddress() {
        return bound ? localAddress : null;
    }

    public int getLocalPort() {
        return bound ? impl.getLocalPort() : -1;
    }

    public SocketAddress getLocalSocketAddress() {
        return bound ? new InetSocketAddress(getInetAddress(), getLocalPort()) : null;
    }

    public Socket accept() throws IOException {
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
        if (!bound) {
            throw new SocketException("Socket is not bound yet");
        }
        Socket s = new Socket((SocketImpl) null);
        implAccept(s);
        return s;
    }

    protected final void implAccept(Socket s) throws IOException {
        if (s.socketImpl == null) {
            s.socketImpl = factory != null ? factory.createSocketImpl() : new PlainSocketImpl();
        }
        impl.accept(s.socketImpl);
        s.markAccepted();
    }

    public void close() throws IOException {
        synchronized (closeLock) {
            if (closed) {
                return;
            }
            closed = true;
        }
        if (created) {
            impl.close();
        }
    }

    public boolean isBound() {
        return bound;
    }

    public boolean isClosed() {
        synchronized (closeLock) {
            return closed;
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
        return impl;
    }

    public synchronized void setSoTimeout(int timeout) throws SocketException {
        if (timeout < 0) {
            throw new IllegalArgumentException("timeout can't be negative");
        }
        optionImpl().setOption(SocketOptions.SO_TIMEOUT, Integer.valueOf(timeout));
    }

    public synchronized int getSoTimeout() throws IOException {
        return ((Integer) optionImpl().getOption(SocketOptions.SO_TIMEOUT)).intValue();
    }

    public void setReuseAddress(boolean on) throws SocketException {
        optionImpl().setOption(SocketOptions.SO_REUSEADDR, Boolean.valueOf(on));
    }

    public boolean getReuseAddress() throws SocketException {
        return ((Boolean) optionImpl().getOption(SocketOptions.SO_REUSEADDR)).booleanValue();
    }

    public synchronized void setReceiveBufferSize(int size) throws SocketException {
        if (size <= 0) {
            throw new IllegalArgumentException("negative receive size");
        }
        optionImpl().setOption(SocketOptions.SO_RCVBUF, Integer.valueOf(size));
    }

    public synchronized int getReceiveBufferSize() throws SocketException {
        return ((Integer) optionImpl().getOption(SocketOptions.SO_RCVBUF)).intValue();
    }

    public void setPerformancePreferences(int connectionTime, int latency, int bandwidth) {
    }

    public String toString() {
        if (!bound) {
            return "ServerSocket[unbound]";
        }
        return "ServerSocket[addr=" + getInetAddress() + ",localport=" + getLocalPort() + "]";
    }
}
