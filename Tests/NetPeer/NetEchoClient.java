import java.io.DataInputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.Socket;

/**
 * The client of NetEchoServer (port as the argument): 1000 round trips of small messages,
 * then 10 MB sent by one thread while this one reads the echo back, every byte compared.
 */
public class NetEchoClient {
    static final int ROUNDS = 1000;
    static final int BULK = 10 * 1024 * 1024;

    static byte pattern(long i) {
        return (byte) (i * 131 + (i >>> 9));
    }

    public static void main(String[] args) throws Exception {
        final Socket s = new Socket(InetAddress.getByName("127.0.0.1"), Integer.parseInt(args[0]));
        s.setTcpNoDelay(true);
        s.setSoTimeout(120000);
        DataInputStream in = new DataInputStream(s.getInputStream());
        OutputStream out = s.getOutputStream();
        int wrong = 0;
        for (int round = 0; round < ROUNDS; round++) {
            byte[] message = new byte[1 + round % 200];
            for (int i = 0; i < message.length; i++) {
                message[i] = pattern(round + i);
            }
            out.write(message);
            byte[] reply = new byte[message.length];
            in.readFully(reply);
            if (!java.util.Arrays.equals(message, reply)) {
                wrong++;
            }
        }
        System.out.println("round trips " + ROUNDS + ", wrong " + wrong);

        final OutputStream bulkOut = out;
        final Exception[] failure = new Exception[1];
        Thread writer = new Thread() {
            public void run() {
                try {
                    byte[] chunk = new byte[32768];
                    for (long sent = 0; sent < BULK; sent += chunk.length) {
                        for (int i = 0; i < chunk.length; i++) {
                            chunk[i] = pattern(sent + i);
                        }
                        bulkOut.write(chunk, 0, (int) Math.min(chunk.length, BULK - sent));
                    }
                    s.shutdownOutput();
                } catch (Exception e) {
                    failure[0] = e;
                }
            }
        };
        writer.start();
        InputStream raw = s.getInputStream();
        byte[] buffer = new byte[65536];
        long received = 0;
        long mismatches = 0;
        int n;
        while ((n = raw.read(buffer)) > 0) {
            for (int i = 0; i < n; i++) {
                if (buffer[i] != pattern(received + i)) {
                    mismatches++;
                }
            }
            received += n;
        }
        writer.join(120000);
        s.close();
        System.out.println("bulk sent " + BULK + ", echoed " + received + ", mismatches " + mismatches
                + (failure[0] != null ? ", writer failed: " + failure[0] : ""));
    }
}
