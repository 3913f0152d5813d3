package java.net;

public final class Inet4Address extends InetAddress {
    /** The address of hostName, packed with its first byte highest. */
    Inet4Address(String hostName, int address) {
        this.hostName = hostName;
        this.address = address;
        this.family = IPV4;
    }
}
