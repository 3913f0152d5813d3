import java.io.DataInputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;

/**
 * Socket kernels on the loopback address, a server thread and a client in one VM:
 * "roundtrips" (64-byte request and reply, TCP_NODELAY) and "bulk" (64 MB one way, in 64 KB
 * writes, read back in 64 KB reads). Each warms up at a tenth of its size, then prints
 * "NAME MS CHECKSUM".
 */
public class NetKernels {
    static final InetAddress LOOPBACK = loopback();

    static InetAddress loopback() {
        try {
            return InetAddress.getByName("127.0.0.1");
        } catch (Exception e) {
            throw new RuntimeException(e);
        }
    }

    /** Echoes fixed-size requests until the client closes. */
    static Thread echoServer(final ServerSocket server, final int size) {
        Thread t = new Thread() {
            public void run() {
                try {
                    Socket s = server.accept();
                    s.setTcpNoDelay(true);
                    DataInputStream in = new DataInputStream(s.getInputStream());
                    OutputStream out = s.getOutputStream();
                    byte[] message = new byte[size];
                    while (true) {
                        try {
                            in.readFully(message);
                        } catch (java.io.EOFException e) {
                            break;
                        }
                        out.write(message);
                    }
                    s.close();
                } catch (Exception e) {
                    throw new RuntimeException(e);
                }
            }
        };
        t.start();
        return t;
    }

    static long roundTrips(int count) throws Exception {
        ServerSocket server = new ServerSocket(0, 5, LOOPBACK);
        Thread t = echoServer(server, 64);
        Socket s = new Socket(LOOPBACK, server.getLocalPort());
        s.setTcpNoDelay(true);
        DataInputStream in = new DataInputStream(s.getInputStream());
        OutputStream out = s.getOutputStream();
        byte[] message = new byte[64];
        long checksum = 0;
        for (int i = 0; i < count; i++) {
            message[i % 64] = (byte) i;
            out.write(message);
            in.readFully(message);
            checksum += message[i % 64];
        }
        s.close();
        t.join();
        server.close();
        return checksum;
    }

    /** Drains one connection, summing what arrives. */
    static long bulk(final long total) throws Exception {
        final ServerSocket server = new ServerSocket(0, 5, LOOPBACK);
        final long[] sum = new long[1];
        Thread t = new Thread() {
            public void run() {
                try {
                    Socket s = server.accept();
                    InputStream in = s.getInputStream();
                    byte[] buffer = new byte[65536];
                    int n;
                    long seen = 0;
                    while ((n = in.read(buffer)) > 0) {
                        seen += n + buffer[0];
                    }
                    sum[0] = seen;
                    s.close();
                } catch (Exception e) {
                    throw new RuntimeException(e);
                }
            }
        };
        t.start();
        Socket s = new Socket(LOOPBACK, server.getLocalPort());
        OutputStream out = s.getOutputStream();
        byte[] chunk = new byte[65536];
        for (long sent = 0; sent < total; sent += chunk.length) {
            out.write(chunk);
        }
        s.close();
        t.join();
        server.close();
        return sum[0];
    }

    static long run(String kernel, int scale) throws Exception {
        if (kernel.equals("roundtrips")) {
            return roundTrips(20000 / scale);
        }
        if (kernel.equals("bulk")) {
            return bulk(64L * 1024 * 1024 / scale);
        }
        throw new IllegalArgumentException(kernel);
    }

    public static void main(String[] args) throws Exception {
        String kernel = args[0];
        run(kernel, 10);
        long start = System.nanoTime();
        long checksum = run(kernel, 1);
        long ms = (System.nanoTime() - start) / 1000000;
        System.out.println(kernel + " " + ms + " " + checksum);
    }
}
