package java.net;

/** One address of a network interface, with its broadcast address and prefix length. */
public class InterfaceAddress {
    private final InetAddress address;
    private final Inet4Address broadcast;
    private final short prefixLength;

    /** An IPv4 address with its broadcast address and net mask. */
    InterfaceAddress(Inet4Address address, Inet4Address broadcast, Inet4Address mask) {
        this.address = address;
        this.broadcast = broadcast;
        this.prefixLength = (short) Integer.bitCount(mask == null ? 0 : mask.address);
    }

    InterfaceAddress(Inet6Address address, int prefixLength) {
        this.address = address;
        this.broadcast = null;
        this.prefixLength = (short) prefixLength;
    }

    public InetAddress getAddress() {
        return address;
    }

    public InetAddress getBroadcast() {
        return broadcast;
    }

    public short getNetworkPrefixLength() {
        return prefixLength;
    }

    public boolean equals(Object o) {
        if (!(o instanceof InterfaceAddress)) {
            return false;
        }
        InterfaceAddress other = (InterfaceAddress) o;
        return same(address, other.address) && same(broadcast, other.broadcast) && prefixLength == other.prefixLength;
    }

    private static boolean same(Object a, Object b) {
        return a == null ? b == null : a.equals(b);
    }

    public int hashCode() {
        return (address == null ? 0 : address.hashCode()) + (broadcast == null ? 0 : broadcast.hashCode()) + prefixLength;
    }

    public String toString() {
        return address + "/" + prefixLength + " [" + broadcast + "]";
    }
}
