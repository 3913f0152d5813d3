package java.net;

import java.io.IOException;

/**
 * An internet address. The virtual machine reads and writes address (an IPv4 address in
 * host order, its first byte highest), family (1 for IPv4, 2 for IPv6) and hostName (the
 * name, when known) directly.
 */
public class InetAddress implements java.io.Serializable {
    private static final long serialVersionUID = 3286316764910316507L;
    static final int IPV4 = 1;
    static final int IPV6 = 2;

    String hostName;
    int address;
    int family;

    InetAddress() {
    }

    public String getHostName() {
        if (hostName == null) {
            hostName = reverseLookup();
        }
        return hostName;
    }

    public String getCanonicalHostName() {
        return reverseLookup();
    }

    /** The name of this address, or its text when the resolver knows none. */
    private String reverseLookup() {
        try {
            return nativeGetByAddrImpl(getAddress());
        } catch (UnknownHostException e) {
            return getHostAddress();
        } catch (SocketException e) {
            return getHostAddress();
        }
    }

    public byte[] getAddress() {
        return new byte[] {(byte) (address >>> 24), (byte) (address >>> 16), (byte) (address >>> 8), (byte) address};
    }

    public String getHostAddress() {
        return ((address >>> 24) & 0xff) + "." + ((address >>> 16) & 0xff) + "." + ((address >>> 8) & 0xff)
                + "." + (address & 0xff);
    }

    public boolean isAnyLocalAddress() {
        return address == 0;
    }

    public boolean isLoopbackAddress() {
        return (address >>> 24) == 127;
    }

    public boolean isMulticastAddress() {
        return (address >>> 28) == 0xe;
    }

    public boolean isLinkLocalAddress() {
        return (address >>> 16) == 0xa9fe;
    }

    public boolean isSiteLocalAddress() {
        return (address >>> 24) == 10 || (address >>> 20) == 0xac1 || (address >>> 16) == 0xc0a8;
    }

    public boolean isMCGlobal() {
        int first = address >>> 24;
        return first >= 224 && first <= 238 && !((address >>> 8) == 0xe00000);
    }

    public boolean isMCNodeLocal() {
        return false;
    }

    public boolean isMCLinkLocal() {
        return (address >>> 8) == 0xe00000;
    }

    public boolean isMCSiteLocal() {
        return (address >>> 16) == 0xefff;
    }

    public boolean isMCOrgLocal() {
        return (address >>> 18) == (0xefc0 >>> 2);
    }

    public boolean isReachable(int timeout) throws IOException {
        return isReachable(null, 0, timeout);
    }

    /**
     * Tries an ICMP echo; where this process may not send one, a TCP connect to the echo
     * port (7) instead: an answer of any kind, a refusal included, shows the host is there.
     */
    public boolean isReachable(NetworkInterface netif, int ttl, int timeout) throws IOException {
        if (ttl < 0) {
            throw new IllegalArgumentException("ttl can't be negative");
        }
        if (timeout < 0) {
            throw new IllegalArgumentException("timeout can't be negative");
        }
        InetAddress source = null;
        if (netif != null) {
            source = PlainDatagramSocketImpl.getInet4AddressFromNetworkInterface(netif);
        }
        int answer = nativeIsReachableByICMP(this, source, ttl, timeout);
        if (answer >= 0) {
            return answer == 1;
        }
        Socket probe = new Socket();
        try {
            if (source != null) {
                probe.bind(new InetSocketAddress(source, 0));
            }
            probe.connect(new InetSocketAddress(this, 7), timeout == 0 ? 1 : timeout);
            return true;
        } catch (ConnectException e) {
            return true;
        } catch (IOException e) {
            return false;
        } finally {
            probe.close();
        }
    }

    public int hashCode() {
        return address;
    }

    public boolean equals(Object o) {
        return o instanceof InetAddress && ((InetAddress) o).family == family && ((InetAddress) o).address == address;
    }

    public String toString() {
        return (hostName != null ? hostName : "") + "/" + getHostAddress();
    }

    public static InetAddress getByName(String host) throws UnknownHostException {
        return getAllByName(host)[0];
    }

    public static InetAddress[] getAllByName(String host) throws UnknownHostException {
        if (host == null || host.length() == 0) {
            return new InetAddress[] {loopback()};
        }
        if (host.charAt(0) == '[' && host.length() > 2 && host.charAt(host.length() - 1) == ']') {
            host = host.substring(1, host.length() - 1);
        }
        byte[] literal = AddressText.parse(host);
        if (literal != null) {
            return new InetAddress[] {getByAddress(null, literal)};
        }
        if (host.indexOf(':') >= 0) {
            throw new UnknownHostException(host + ": invalid IPv6 address");
        }
        InetAddress[] all = nativeGetAllByNameImpl(host);
        if (all.length == 0) {
            throw new UnknownHostException(host);
        }
        return all;
    }

    public static InetAddress getByAddress(byte[] addr) throws UnknownHostException {
        return getByAddress(null, addr);
    }

    public static InetAddress getByAddress(String host, byte[] addr) throws UnknownHostException {
        if (addr == null) {
            throw new UnknownHostException("addr is of illegal length");
        }
        if (addr.length == 4) {
            return new Inet4Address(host, AddressText.toInt(addr, 0));
        }
        if (addr.length == 16) {
            if (AddressText.isMapped(addr)) {
                return new Inet4Address(host, AddressText.toInt(addr, 12));
            }
            return new Inet6Address(host, addr, 0);
        }
        throw new UnknownHostException("addr is of illegal length");
    }

    public static InetAddress getLocalHost() throws UnknownHostException {
        String name = nativeGetLocalHostImpl();
        try {
            InetAddress found = getAllByName(name)[0];
            InetAddress result = getByAddress(name, found.getAddress());
            return result;
        } catch (UnknownHostException e) {
            throw new UnknownHostException(name + ": " + e.getMessage());
        }
    }

    public static InetAddress getLoopbackAddress() {
        return loopback();
    }

    static InetAddress loopback() {
        return new Inet4Address("localhost", 0x7f000001);
    }

    static InetAddress anyLocal() {
        return new Inet4Address("0.0.0.0", 0);
    }

    static native boolean nativePreferIPv4Stack();

    static native boolean nativePreferIPv6Addresses();

    private static native String nativeGetLocalHostImpl() throws UnknownHostException;

    private static native InetAddress[] nativeGetAllByNameImpl(String host) throws UnknownHostException;

    private static native String nativeGetByAddrImpl(byte[] address) throws UnknownHostException, SocketException;

    private static native int nativeIsReachableByICMP(InetAddress target, InetAddress source, int ttl, int timeout);
}
