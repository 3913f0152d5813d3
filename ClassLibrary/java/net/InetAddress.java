package java.net;

/**
 * An internet address. For IPv4 addresses the virtual machine reads address (the four
 * bytes, first byte highest) and family (2 for IPv4, 10 for IPv6) directly; hostName is
 * the name, when known.
 */
public class InetAddress implements java.io.Serializable {
    static final int IPV4 = 2;
    static final int IPV6 = 10;

    String hostName;
    int address;
    int family;

    InetAddress() {
    }

    public String getHostName() {
        return hostName != null ? hostName : getHostAddress();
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

    public int hashCode() {
        return address;
    }

    public boolean equals(Object o) {
        return o instanceof InetAddress && ((InetAddress) o).family == family && ((InetAddress) o).address == address;
    }

    public String toString() {
        return (hostName != null ? hostName : "") + "/" + getHostAddress();
    }

    public static native InetAddress getByName(String host) throws UnknownHostException;

    public static native InetAddress getLocalHost() throws UnknownHostException;
}
