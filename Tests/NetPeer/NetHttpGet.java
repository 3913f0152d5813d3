import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.Socket;

/** An HTTP/1.0 request written over a plain socket; prints the whole response. */
public class NetHttpGet {
    public static void main(String[] args) throws Exception {
        Socket s = new Socket("127.0.0.1", Integer.parseInt(args[0]));
        s.setSoTimeout(60000);
        OutputStream out = s.getOutputStream();
        out.write(("GET /" + args[1] + " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: NetHttpGet\r\n\r\n").getBytes("US-ASCII"));
        out.flush();
        InputStream in = s.getInputStream();
        ByteArrayOutputStream response = new ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        int n;
        while ((n = in.read(buffer)) > 0) {
            response.write(buffer, 0, n);
        }
        s.close();
        String text = new String(response.toByteArray(), "ISO-8859-1");
        int split = text.indexOf("\r\n\r\n");
        String[] head = text.substring(0, split).split("\r\n");
        System.out.println("status: " + head[0]);
        for (int i = 1; i < head.length; i++) {
            System.out.println("header: " + head[i]);
        }
        System.out.println("body (" + (text.length() - split - 4) + " bytes):");
        System.out.print(text.substring(split + 4));
    }
}
