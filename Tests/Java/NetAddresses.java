import java.net.Inet4Address;
import java.net.Inet6Address;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.InterfaceAddress;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.net.UnknownHostException;
import java.util.Enumeration;

/**
 * Internet addresses from literal text, names and bytes, socket addresses, and the
 * loopback interface as the host lists it.
 */
public class NetAddresses {
    static void literal(String text) {
        try {
            InetAddress a = InetAddress.getByName(text);
            System.out.println(text + " -> " + a + " " + (a instanceof Inet4Address ? "v4" : a instanceof Inet6Address ? "v6" : "?")
                    + " loopback " + a.isLoopbackAddress() + " any " + a.isAnyLocalAddress() + " multicast "
                    + a.isMulticastAddress() + " linkLocal " + a.isLinkLocalAddress() + " siteLocal "
                    + a.isSiteLocalAddress());
        } catch (UnknownHostException e) {
            System.out.println(text + " -> UnknownHostException");
        }
    }

    static void bytes(byte[] raw) {
        try {
            InetAddress a = InetAddress.getByAddress(raw);
            System.out.println("bytes " + (raw == null ? "null" : String.valueOf(raw.length)) + " -> " + a.getHostAddress());
        } catch (UnknownHostException e) {
            System.out.println("bytes " + (raw == null ? "null" : String.valueOf(raw.length)) + " -> UnknownHostException");
        }
    }

    static void addresses() throws Exception {
        String[] texts = {"127.0.0.1", "0.0.0.0", "10.1.2.3", "172.16.0.1", "192.168.1.1", "169.254.1.1",
            "224.0.0.1", "239.255.255.250", "255.255.255.255", "::1", "::", "fe80::1", "ff02::1", "::ffff:127.0.0.1",
            "2001:db8::8:800:200c:417a", "1:2:3:4:5:6:7:8", "[::1]", "1.2.3", "1.2.3.4.5", "256.1.1.1",
            "1:2:3:4:5:6:7:8:9", "1::2::3", "12345::1"};
        for (int i = 0; i < texts.length; i++) {
            literal(texts[i]);
        }
        bytes(new byte[] {127, 0, 0, 1});
        bytes(new byte[] {(byte) 192, (byte) 168, 0, (byte) 255});
        bytes(new byte[16]);
        bytes(new byte[5]);
        bytes(null);

        InetAddress named = InetAddress.getByAddress("somehost", new byte[] {10, 0, 0, 7});
        System.out.println("named " + named + " name " + named.getHostName());
        InetAddress local = InetAddress.getByName("localhost");
        System.out.println("localhost -> loopback " + local.isLoopbackAddress() + " name " + local.getHostName());
        System.out.println("null name -> loopback " + InetAddress.getByName(null).isLoopbackAddress());
        InetAddress[] all = InetAddress.getAllByName("127.0.0.1");
        System.out.println("all of a literal: " + all.length + " " + all[0]);
        System.out.println("equal " + InetAddress.getByName("127.0.0.1").equals(InetAddress.getByAddress(new byte[] {127, 0, 0, 1}))
                + " hash " + (InetAddress.getByName("127.0.0.1").hashCode() == InetAddress.getByName("127.0.0.1").hashCode()));
        StringBuilder huge = new StringBuilder();
        for (int i = 0; i < 300; i++) {
            huge.append("abcdefgh.");
        }
        try {
            InetAddress.getByName(huge.toString() + "example");
            System.out.println("resolved a name too long for the resolver");
        } catch (UnknownHostException e) {
            System.out.println("name too long: UnknownHostException");
        }
        System.out.println("localhost reachable " + InetAddress.getByName("127.0.0.1").isReachable(5000));
        System.out.println("local host resolves " + (InetAddress.getLocalHost().getHostName().length() > 0));
    }

    static void socketAddresses() throws Exception {
        InetSocketAddress a = new InetSocketAddress(InetAddress.getByName("127.0.0.1"), 8080);
        InetSocketAddress b = new InetSocketAddress("127.0.0.1", 8080);
        System.out.println(a + " port " + a.getPort() + " unresolved " + a.isUnresolved() + " equal " + a.equals(b));
        InetSocketAddress wildcard = new InetSocketAddress(99);
        System.out.println("wildcard " + wildcard.getAddress().isAnyLocalAddress() + " port " + wildcard.getPort());
        InetSocketAddress unresolved = InetSocketAddress.createUnresolved("example.invalid", 80);
        System.out.println("createUnresolved unresolved " + unresolved.isUnresolved() + " host " + unresolved.getHostName());
        int[] ports = {-1, 65536};
        for (int i = 0; i < ports.length; i++) {
            try {
                new InetSocketAddress(ports[i]);
                System.out.println("port " + ports[i] + " accepted");
            } catch (IllegalArgumentException e) {
                System.out.println("port " + ports[i] + ": IllegalArgumentException");
            }
        }
    }

    static void loopbackInterface() throws Exception {
        NetworkInterface lo = NetworkInterface.getByName("lo");
        System.out.println("lo " + lo.getName() + " display " + lo.getDisplayName() + " up " + lo.isUp() + " loopback "
                + lo.isLoopback() + " pointToPoint " + lo.isPointToPoint() + " multicast " + lo.supportsMulticast()
                + " virtual " + lo.isVirtual() + " hardware " + lo.getHardwareAddress() + " parent " + lo.getParent());
        System.out.println("lo mtu positive " + (lo.getMTU() > 0) + " index positive " + (lo.getIndex() > 0));
        boolean has127 = false;
        for (Enumeration<InetAddress> e = lo.getInetAddresses(); e.hasMoreElements();) {
            InetAddress a = e.nextElement();
            if (a instanceof Inet4Address) {
                System.out.println("lo IPv4 " + a);
                has127 |= a.getHostAddress().equals("127.0.0.1");
            }
        }
        for (InterfaceAddress ia : lo.getInterfaceAddresses()) {
            if (ia.getAddress() instanceof Inet4Address) {
                System.out.println("lo interface address " + ia.getAddress() + " prefix " + ia.getNetworkPrefixLength()
                        + " broadcast " + ia.getBroadcast());
            }
        }
        boolean listed = false;
        for (Enumeration<NetworkInterface> e = NetworkInterface.getNetworkInterfaces(); e.hasMoreElements();) {
            NetworkInterface ni = e.nextElement();
            listed |= ni.getName().equals("lo") && ni.equals(lo);
        }
        System.out.println("lo listed " + listed + " has 127.0.0.1 " + has127);
        System.out.println("by address " + NetworkInterface.getByInetAddress(InetAddress.getByName("127.0.0.1")).getName());
        System.out.println("unknown interface " + NetworkInterface.getByName("no-such-if0"));
        try {
            NetworkInterface.getByName(null);
        } catch (NullPointerException e) {
            System.out.println("null name: NullPointerException");
        }
    }

    public static void main(String[] args) throws Exception {
        addresses();
        socketAddresses();
        loopbackInterface();
    }
}
