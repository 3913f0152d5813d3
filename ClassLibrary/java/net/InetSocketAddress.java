package java.net;

/** An IP address (or an unresolved host name) with a port. */
public class InetSocketAddress extends SocketAddress {
    private static final long serialVersionUID = 5076001401234631237L;
    private final String hostname;
    private final InetAddress addr;
    private final int port;

    public InetSocketAddress(int port) {
        this(InetAddress.anyLocal(), port);
    }

    public InetSocketAddress(InetAddress addr, int port) {
        this.port = checkPort(port);
        this.addr = addr == null ? InetAddress.anyLocal() : addr;
        this.hostname = null;
    }

    public InetSocketAddress(String hostname, int port) {
        if (hostname == null) {
            throw new IllegalArgumentException("hostname can't be null");
        }
        this.port = checkPort(port);
        InetAddress resolved = null;
        try {
            resolved = InetAddress.getByName(hostname);
        } catch (UnknownHostException e) {
            resolved = null;
        }
        this.addr = resolved;
        this.hostname = hostname;
    }

    private InetSocketAddress(String hostname, int port, boolean unresolved) {
        this.port = port;
        this.addr = null;
        this.hostname = hostname;
    }

    public static InetSocketAddress createUnresolved(String host, int port) {
        if (host == null) {
            throw new IllegalArgumentException("hostname can't be null");
        }
        return new InetSocketAddress(host, checkPort(port), true);
    }

    private static int checkPort(int port) {
        if (port < 0 || port > 0xffff) {
            throw new IllegalArgumentException("port out of range:" + port);
        }
        return port;
    }

    public final int getPort() {
        return port;
    }

    public final InetAddress getAddress() {
        return addr;
    }

    public final String getHostName() {
        if (hostname != null) {
            return hostname;
        }
        return addr.getHostName();
    }

    /** The name given, or else the address as text; never a reverse look-up. */
    public final String getHostString() {
        if (hostname != null) {
            return hostname;
        }
        return addr.hostName != null ? addr.hostName : addr.getHostAddress();
    }

    public final boolean isUnresolved() {
        return addr == null;
    }

    public String toString() {
        if (addr == null) {
            return hostname + ":" + port;
        }
        return addr.toString() + ":" + port;
    }

    public final boolean equals(Object o) {
        if (!(o instanceof InetSocketAddress)) {
            return false;
        }
        InetSocketAddress other = (InetSocketAddress) o;
        if (port != other.port) {
            return false;
        }
        if (addr != null) {
            return addr.equals(other.addr);
        }
        return other.addr == null && hostname.equals(other.hostname);
    }

    public final int hashCode() {
        return (addr != null ? addr.hashCode() : hostname.hashCode()) + port;
    }
}
