import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;

/**
 * Echoes every byte of one connection back until the peer ends it. Listens on a port of
 * the system's choosing on 127.0.0.1 and prints that port first.
 */
public class NetEchoServer {
    public static void main(String[] args) throws Exception {
        ServerSocket server = new ServerSocket(0, 5, InetAddress.getByName("127.0.0.1"));
        System.out.println(server.getLocalPort());
        System.out.flush();
        server.setSoTimeout(120000);
        Socket s = server.accept();
        InputStream in = s.getInputStream();
        OutputStream out = s.getOutputStream();
        byte[] buffer = new byte[65536];
        long total = 0;
        int n;
        while ((n = in.read(buffer)) > 0) {
            out.write(buffer, 0, n);
            total += n;
        }
        s.close();
        server.close();
        System.out.println("server echoed " + total + " bytes");
    }
}
