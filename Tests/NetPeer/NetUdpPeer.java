import java.net.DatagramPacket;
import java.net.DatagramSocket;
import java.net.InetAddress;
import java.net.SocketTimeoutException;

/**
 * Datagrams with a peer on 127.0.0.1 (port as the argument) that answers each datagram
 * with its bytes reversed, and answers "big" with 3000 bytes: packets both ways, a
 * datagram cut to the packet's room, and a receive that times out when nothing comes.
 */
public class NetUdpPeer {
    public static void main(String[] args) throws Exception {
        InetAddress peer = InetAddress.getByName("127.0.0.1");
        int port = Integer.parseInt(args[0]);
        DatagramSocket s = new DatagramSocket(0, peer);
        s.setSoTimeout(20000);
        String[] messages = {"one", "datagram two", "three 3 three"};
        for (int i = 0; i < messages.length; i++) {
            byte[] data = messages[i].getBytes("US-ASCII");
            s.send(new DatagramPacket(data, data.length, peer, port));
            DatagramPacket reply = new DatagramPacket(new byte[100], 100);
            s.receive(reply);
            System.out.println("sent '" + messages[i] + "' got '" + new String(reply.getData(), 0, reply.getLength(), "US-ASCII")
                    + "' from port " + (reply.getPort() == port ? "peer" : "elsewhere"));
        }
        byte[] big = "big".getBytes("US-ASCII");
        s.send(new DatagramPacket(big, big.length, peer, port));
        byte[] room = new byte[150];
        DatagramPacket cut = new DatagramPacket(room, 20, 100);
        s.receive(cut);
        int untouched = 0;
        for (int i = 0; i < 20; i++) {
            untouched += room[i] == 0 ? 1 : 0;
        }
        for (int i = 120; i < 150; i++) {
            untouched += room[i] == 0 ? 1 : 0;
        }
        System.out.println("big datagram cut to " + cut.getLength() + ", first byte " + room[20] + ", bytes outside untouched "
                + untouched);
        byte[] quiet = "quiet".getBytes("US-ASCII");
        s.send(new DatagramPacket(quiet, quiet.length, peer, port));
        s.setSoTimeout(500);
        try {
            s.receive(new DatagramPacket(new byte[10], 10));
            System.out.println("an answer to quiet");
        } catch (SocketTimeoutException e) {
            System.out.println("quiet: SocketTimeoutException");
        }
        s.close();
    }
}
