import java.io.IOException;
import java.net.DatagramPacket;
import java.net.DatagramSocket;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.MulticastSocket;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.net.SocketTimeoutException;

/**
 * Datagram sockets on the loopback address: packets both ways, truncation to the
 * packet's room, receive timeouts, connected sockets, bad packet regions, closes that
 * wake a blocked receive, and multicast on the loopback interface where the host allows it.
 */
public class NetDatagrams {
    static InetAddress loopback;

    static String text(DatagramPacket p) {
        return new String(p.getData(), p.getOffset(), p.getLength());
    }

    static void exchange() throws IOException {
        DatagramSocket a = new DatagramSocket(0, loopback);
        DatagramSocket b = new DatagramSocket(0, loopback);
        b.setSoTimeout(20000);
        byte[] payload = "hello, datagram".getBytes();
        a.send(new DatagramPacket(payload, payload.length, loopback, b.getLocalPort()));
        DatagramPacket in = new DatagramPacket(new byte[100], 100);
        b.receive(in);
        System.out.println("received '" + text(in) + "' from " + in.getAddress() + " port matches "
                + (in.getPort() == a.getLocalPort()));

        // A datagram longer than the room is cut to it; the buffer beyond stays untouched.
        byte[] room = new byte[12];
        java.util.Arrays.fill(room, (byte) '#');
        DatagramPacket small = new DatagramPacket(room, 2, 5);
        a.send(new DatagramPacket("0123456789".getBytes(), 10, loopback, b.getLocalPort()));
        b.receive(small);
        System.out.println("truncated length " + small.getLength() + " buffer " + new String(room));

        // The packet's length shrank to what arrived; the next receive has only that room
        // unless the length is set again.
        small.setLength(10);
        a.send(new DatagramPacket("ab".getBytes(), 2, loopback, b.getLocalPort()));
        b.receive(small);
        System.out.println("short datagram length " + small.getLength() + " buffer " + new String(room));

        // An empty datagram arrives as one.
        a.send(new DatagramPacket(new byte[0], 0, loopback, b.getLocalPort()));
        DatagramPacket empty = new DatagramPacket(new byte[4], 4);
        b.receive(empty);
        System.out.println("empty datagram length " + empty.getLength());

        // Offsets into the sender's buffer.
        byte[] wide = "xxPAYLOADyy".getBytes();
        a.send(new DatagramPacket(wide, 2, 7, new InetSocketAddress(loopback, b.getLocalPort())));
        b.receive(in = new DatagramPacket(new byte[100], 100));
        System.out.println("offset send '" + text(in) + "'");
        a.close();
        b.close();
    }

    static void timeouts() throws IOException {
        DatagramSocket s = new DatagramSocket(0, loopback);
        s.setSoTimeout(300);
        System.out.println("soTimeout " + s.getSoTimeout());
        DatagramPacket p = new DatagramPacket(new byte[10], 10);
        try {
            s.receive(p);
            System.out.println("receive without data returned");
        } catch (SocketTimeoutException e) {
            System.out.println("receive timeout: " + e.getClass().getName());
        }
        DatagramSocket sender = new DatagramSocket();
        sender.send(new DatagramPacket("late".getBytes(), 4, loopback, s.getLocalPort()));
        s.setSoTimeout(20000);
        s.receive(p);
        System.out.println("after timeout '" + text(p) + "'");
        sender.close();
        s.close();
    }

    static void connected() throws IOException {
        DatagramSocket a = new DatagramSocket(0, loopback);
        DatagramSocket b = new DatagramSocket(0, loopback);
        DatagramSocket stranger = new DatagramSocket(0, loopback);
        a.connect(loopback, b.getLocalPort());
        b.connect(new InetSocketAddress(loopback, a.getLocalPort()));
        b.setSoTimeout(20000);
        System.out.println("connected " + a.isConnected() + " remote port matches " + (a.getPort() == b.getLocalPort()));
        stranger.send(new DatagramPacket("stranger".getBytes(), 8, loopback, b.getLocalPort()));
        a.send(new DatagramPacket("from a".getBytes(), 6));
        DatagramPacket p = new DatagramPacket(new byte[20], 20);
        b.receive(p);
        System.out.println("connected receive '" + text(p) + "'");
        try {
            a.send(new DatagramPacket("x".getBytes(), 1, loopback, stranger.getLocalPort()));
            System.out.println("sent elsewhere while connected");
        } catch (IllegalArgumentException e) {
            System.out.println("send elsewhere: " + e.getClass().getName());
        }
        a.disconnect();
        System.out.println("disconnected " + !a.isConnected() + " port " + a.getPort());
        a.close();
        b.close();
        stranger.close();
    }

    static void badPackets() throws IOException {
        byte[] data = new byte[8];
        int[][] regions = {{-1, 2}, {0, -1}, {6, 3}, {9, 0}};
        for (int i = 0; i < regions.length; i++) {
            try {
                new DatagramPacket(data, regions[i][0], regions[i][1]);
                System.out.println("packet " + regions[i][0] + "," + regions[i][1] + " accepted");
            } catch (IllegalArgumentException e) {
                System.out.println("packet " + regions[i][0] + "," + regions[i][1] + ": IllegalArgumentException");
            }
        }
        DatagramSocket s = new DatagramSocket();
        try {
            s.send(new DatagramPacket(data, 2));
        } catch (IllegalArgumentException e) {
            System.out.println("no address: " + e.getClass().getName());
        }
        s.close();
        try {
            s.send(new DatagramPacket(data, 2, loopback, 9));
        } catch (SocketException e) {
            System.out.println("send after close: " + e.getMessage());
        }
        System.out.println("closed " + s.isClosed() + " local port " + s.getLocalPort());
    }

    static void closeWakesReceive() throws Exception {
        final DatagramSocket s = new DatagramSocket(0, loopback);
        final String[] outcome = new String[1];
        Thread t = new Thread() {
            public void run() {
                try {
                    s.receive(new DatagramPacket(new byte[4], 4));
                    outcome[0] = "returned";
                } catch (SocketException e) {
                    outcome[0] = "SocketException";
                } catch (IOException e) {
                    outcome[0] = e.getClass().getName();
                }
            }
        };
        t.start();
        Thread.sleep(300);
        s.close();
        t.join(60000);
        System.out.println("blocked receive: " + (t.isAlive() ? "still blocked" : outcome[0]));
    }

    /** Joins a group on the loopback interface; hosts without multicast there skip it. */
    static void multicast() throws IOException {
        NetworkInterface lo = NetworkInterface.getByName("lo");
        InetAddress group = InetAddress.getByName("239.255.42.99");
        MulticastSocket receiver = new MulticastSocket(0);
        MulticastSocket sender = new MulticastSocket();
        boolean joined;
        try {
            sender.setNetworkInterface(lo);
            receiver.joinGroup(new InetSocketAddress(group, 0), lo);
            joined = true;
        } catch (IOException e) {
            joined = false;
        }
        boolean delivered = false;
        if (joined) {
            sender.setTimeToLive(1);
            receiver.setSoTimeout(5000);
            sender.send(new DatagramPacket("to the group".getBytes(), 12, group, receiver.getLocalPort()));
            DatagramPacket p = new DatagramPacket(new byte[40], 40);
            try {
                receiver.receive(p);
                delivered = text(p).equals("to the group");
            } catch (SocketTimeoutException e) {
                delivered = false;
            }
            receiver.leaveGroup(new InetSocketAddress(group, 0), lo);
        }
        // Where the loopback interface carries no multicast the exchange cannot happen;
        // either way the outcome line is the same, so the output does not depend on it.
        System.out.println("multicast " + (!joined || delivered ? "ok" : "joined but nothing delivered"));
        System.out.println("ttl " + sender.getTimeToLive() + " loopback mode disabled " + sender.getLoopbackMode());
        try {
            receiver.joinGroup(InetAddress.getByName("10.1.2.3"));
        } catch (SocketException e) {
            System.out.println("join a unicast address: SocketException");
        }
        sender.close();
        receiver.close();
    }

    public static void main(String[] args) throws Exception {
        loopback = InetAddress.getByName("127.0.0.1");
        exchange();
        timeouts();
        connected();
        badPackets();
        closeWakesReceive();
        multicast();
    }
}
