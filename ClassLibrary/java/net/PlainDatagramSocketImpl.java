package java.net;

import java.util.Enumeration;

/** The datagram socket of the host's own network stack. */
class PlainDatagramSocketImpl extends DatagramSocketImpl {
    PlainDatagramSocketImpl() {
    }

    /** The first IPv4 address of the interface, or null when it has none. */
    static Inet4Address getInet4AddressFromNetworkInterface(NetworkInterface ni) {
        for (Enumeration<InetAddress> e = ni.getInetAddresses(); e.hasMoreElements();) {
            InetAddress a = e.nextElement();
            if (a instanceof Inet4Address) {
                return (Inet4Address) a;
            }
        }
        return null;
    }
}
