import java.io.InputStream;
import java.io.OutputStream;
import java.net.Socket;

/**
 * Opens two connections to the peer (port as the argument), leaves a daemon thread blocked
 * reading one of them, writes a greeting on both and ends without closing either: the
 * exit must close them, so that the peer sees each end.
 */
public class NetLeaveOpen {
    public static void main(String[] args) throws Exception {
        int port = Integer.parseInt(args[0]);
        Socket idle = new Socket("127.0.0.1", port);
        final Socket blocked = new Socket("127.0.0.1", port);
        OutputStream first = idle.getOutputStream();
        first.write("left open\n".getBytes("US-ASCII"));
        blocked.getOutputStream().write("blocked reader\n".getBytes("US-ASCII"));
        Thread reader = new Thread() {
            public void run() {
                try {
                    InputStream in = blocked.getInputStream();
                    in.read();
                } catch (Exception e) {
                    // the exit closes the socket under the read
                }
            }
        };
        reader.setDaemon(true);
        reader.start();
        System.out.println("ending with two sockets open");
    }
}
