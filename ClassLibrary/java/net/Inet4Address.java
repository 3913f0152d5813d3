package java.net;

/** An IPv4 address. */
public final class Inet4Address extends InetAddress {
    private static final long serialVersionUID = 3286316764910316507L;

    /** The address of hostName, packed with its first byte highest. */
    Inet4Address(String hostName, int address) {
        this.hostName = hostName;
        this.address = address;
        this.family = IPV4;
    }
}
