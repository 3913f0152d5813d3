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
}
