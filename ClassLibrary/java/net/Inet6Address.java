package java.net;

/** An IPv6 address: its sixteen bytes in ipv6Address and its scope (interface index) in scopeID. */
public final class Inet6Address extends InetAddress {
    private static final long serialVersionUID = 6880410070516793377L;
    int scopeID;
    byte[] ipv6Address;

    Inet6Address(String hostName, byte[] address, int scopeID) {
        if (address.length != 16) {
            throw new IllegalArgumentException("an IPv6 address has 16 bytes");
        }
        this.hostName = hostName;
        this.ipv6Address = new byte[16];
        System.arraycopy(address, 0, this.ipv6Address, 0, 16);
        this.scopeID = scopeID;
        this.family = IPV6;
    }

    public byte[] getAddress() {
        byte[] copy = new byte[16];
        System.arraycopy(ipv6Address, 0, copy, 0, 16);
        return copy;
    }

    public static Inet6Address getByAddress(String host, byte[] addr, int scopeId) throws UnknownHostException {
        if (addr == null || addr.length != 16) {
            throw new UnknownHostException("addr is of illegal length");
        }
        return new Inet6Address(host, addr, scopeId < 0 ? 0 : scopeId);
    }

    public static Inet6Address getByAddress(String host, byte[] addr, NetworkInterface nif)
            throws UnknownHostException {
        return getByAddress(host, addr, nif == null ? 0 : nif.getIndex());
    }

    public NetworkInterface getScopedInterface() {
        return null;
    }

    public int getScopeId() {
        return scopeID;
    }

    private boolean zeroUpTo(int end) {
        for (int i = 0; i < end; i++) {
            if (ipv6Address[i] != 0) {
                return false;
            }
        }
        return true;
    }

    public boolean isAnyLocalAddress() {
        return zeroUpTo(16);
    }

    public boolean isMulticastAddress() {
        return (ipv6Address[0] & 0xff) == 0xff;
    }

    public boolean isLinkLocalAddress() {
        return (ipv6Address[0] & 0xff) == 0xfe && (ipv6Address[1] & 0xc0) == 0x80;
    }

    public boolean isSiteLocalAddress() {
        return (ipv6Address[0] & 0xff) == 0xfe && (ipv6Address[1] & 0xc0) == 0xc0;
    }

    public boolean isMCGlobal() {
        return isMulticastAddress() && (ipv6Address[1] & 0x0f) == 0x0e;
    }

    public boolean isMCNodeLocal() {
        return isMulticastAddress() && (ipv6Address[1] & 0x0f) == 0x01;
    }

    public boolean isMCLinkLocal() {
        return isMulticastAddress() && (ipv6Address[1] & 0x0f) == 0x02;
    }

    public boolean isMCSiteLocal() {
        return isMulticastAddress() && (ipv6Address[1] & 0x0f) == 0x05;
    }

    public boolean isMCOrgLocal() {
        return isMulticastAddress() && (ipv6Address[1] & 0x0f) == 0x08;
    }

    public boolean isLoopbackAddress() {
        return zeroUpTo(15) && ipv6Address[15] == 1;
    }

    /** ::a.b.c.d, an IPv4 address in the low four bytes. */
    public boolean isIPv4CompatibleAddress() {
        return zeroUpTo(12);
    }

    public String getHostAddress() {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 16; i += 2) {
            if (i > 0) {
                b.append(':');
            }
            b.append(Integer.toHexString((ipv6Address[i] & 0xff) << 8 | ipv6Address[i + 1] & 0xff));
        }
        if (scopeID != 0) {
            b.append('%').append(scopeID);
        }
        return b.toString();
    }

    public int hashCode() {
        int h = 0;
        for (int i = 0; i < 16; i++) {
            h = h * 31 + ipv6Address[i];
        }
        return h;
    }

    public boolean equals(Object o) {
        if (!(o instanceof Inet6Address)) {
            return false;
        }
        byte[] other = ((Inet6Address) o).ipv6Address;
        for (int i = 0; i < 16; i++) {
            if (other[i] != ipv6Address[i]) {
                return false;
            }
        }
        return true;
    }
}
