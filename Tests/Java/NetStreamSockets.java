import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.BindException;
import java.net.ConnectException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.net.SocketException;
import java.net.SocketTimeoutException;

/**
 * Stream sockets on the loopback address: an echo server with concurrent clients, read
 * and accept timeouts that leave the socket usable, closes from another thread that wake
 * blocked calls, refused connections, ports in use and the socket options.
 */
public class NetStreamSockets {
    static final InetAddress LOOPBACK = loopback();
    static final int CLIENTS = 16;
    static final int ROUNDS = 200;

    static InetAddress loopback() {
        try {
            return InetAddress.getByName("127.0.0.1");
        } catch (IOException e) {
            throw new RuntimeException(e);
        }
    }

    interface Body {
        void run() throws Exception;
    }

    static void check(String label, Body body) {
        try {
            body.run();
        } catch (Throwable t) {
            System.out.println(label + ": unexpected " + t);
        }
    }

    /** Serves each connection on a thread of its own, echoing length-prefixed messages. */
    static Thread startEchoServer(final ServerSocket server, final int connections) {
        Thread acceptor = new Thread() {
            public void run() {
                Thread[] handlers = new Thread[connections];
                try {
                    for (int i = 0; i < connections; i++) {
                        final Socket s = server.accept();
                        handlers[i] = new Thread() {
                            public void run() {
                                echo(s);
                            }
                        };
                        handlers[i].start();
                    }
                    for (int i = 0; i < connections; i++) {
                        handlers[i].join(120000);
                    }
                } catch (Exception e) {
                    System.out.println("server: " + e);
                }
            }
        };
        acceptor.start();
        return acceptor;
    }

    static void echo(Socket s) {
        try {
            DataInputStream in = new DataInputStream(s.getInputStream());
            DataOutputStream out = new DataOutputStream(s.getOutputStream());
            while (true) {
                int length = in.readInt();
                if (length < 0) {
                    break;
                }
                byte[] message = new byte[length];
                in.readFully(message);
                out.writeInt(length);
                out.write(message);
                out.flush();
            }
            s.close();
        } catch (IOException e) {
            System.out.println("echo: " + e);
        }
    }

    /** One client: ROUNDS messages of growing size, each reply compared with what was sent. */
    static String client(int id, int port) throws IOException {
        Socket s = new Socket(LOOPBACK, port);
        s.setTcpNoDelay(true);
        DataInputStream in = new DataInputStream(s.getInputStream());
        DataOutputStream out = new DataOutputStream(s.getOutputStream());
        int wrong = 0;
        for (int round = 0; round < ROUNDS; round++) {
            byte[] message = new byte[1 + (round * 37 + id) % 3000];
            for (int i = 0; i < message.length; i++) {
                message[i] = (byte) (id * 31 + round * 7 + i);
            }
            out.writeInt(message.length);
            out.write(message);
            out.flush();
            int length = in.readInt();
            byte[] reply = new byte[length];
            in.readFully(reply);
            if (!java.util.Arrays.equals(message, reply)) {
                wrong++;
            }
        }
        out.writeInt(-1);
        out.flush();
        boolean eof = in.read() == -1;
        s.close();
        return "client " + id + ": wrong replies " + wrong + ", end of stream " + eof;
    }

    static void concurrentClients() throws Exception {
        ServerSocket server = new ServerSocket(0, 50, LOOPBACK);
        Thread acceptor = startEchoServer(server, CLIENTS);
        final int port = server.getLocalPort();
        final String[] results = new String[CLIENTS];
        Thread[] clients = new Thread[CLIENTS];
        for (int i = 0; i < CLIENTS; i++) {
            final int id = i;
            clients[i] = new Thread() {
                public void run() {
                    try {
                        results[id] = client(id, port);
                    } catch (IOException e) {
                        results[id] = "client " + id + ": " + e;
                    }
                }
            };
            clients[i].start();
        }
        for (int i = 0; i < CLIENTS; i++) {
            clients[i].join(300000);
            System.out.println(results[i]);
        }
        acceptor.join(60000);
        server.close();
    }

    static void readTimeoutKeepsSocketUsable() throws Exception {
        ServerSocket server = new ServerSocket(0, 50, LOOPBACK);
        Socket client = new Socket(LOOPBACK, server.getLocalPort());
        Socket served = server.accept();
        client.setSoTimeout(300);
        System.out.println("soTimeout " + client.getSoTimeout());
        InputStream in = client.getInputStream();
        try {
            in.read();
            System.out.println("read without data returned");
        } catch (SocketTimeoutException e) {
            System.out.println("read timeout: " + e.getClass().getName());
        }
        served.getOutputStream().write(new byte[] {42, 43});
        System.out.println("after timeout: " + in.read() + " " + in.read() + ", closed " + client.isClosed());
        served.close();
        System.out.println("peer closed: " + in.read());
        client.close();

        server.setSoTimeout(300);
        try {
            server.accept();
            System.out.println("accept without client returned");
        } catch (SocketTimeoutException e) {
            System.out.println("accept timeout: " + e.getClass().getName());
        }
        Socket late = new Socket(LOOPBACK, server.getLocalPort());
        Socket lateServed = server.accept();
        System.out.println("accept after timeout: " + (lateServed.getPort() == late.getLocalPort()));
        late.close();
        lateServed.close();
        server.close();
    }

    /** A thread blocked in the call; the close from this thread must end it with an exception. */
    static void closeWakes(String label, final Body blocked, java.io.Closeable target) throws Exception {
        final String[] outcome = new String[1];
        Thread t = new Thread() {
            public void run() {
                try {
                    blocked.run();
                    outcome[0] = "returned";
                } catch (SocketException e) {
                    outcome[0] = "SocketException";
                } catch (Exception e) {
                    outcome[0] = e.getClass().getName();
                }
            }
        };
        t.start();
        // The close must work whether or not the call has started blocking yet.
        Thread.sleep(300);
        target.close();
        t.join(60000);
        System.out.println(label + ": " + (t.isAlive() ? "still blocked" : outcome[0]));
    }

    static void closeFromAnotherThread() throws Exception {
        final ServerSocket server = new ServerSocket(0, 50, LOOPBACK);
        closeWakes("blocked accept", new Body() {
            public void run() throws Exception {
                server.accept();
            }
        }, server);
        System.out.println("server closed " + server.isClosed());

        ServerSocket listener = new ServerSocket(0, 50, LOOPBACK);
        final Socket client = new Socket(LOOPBACK, listener.getLocalPort());
        Socket served = listener.accept();
        closeWakes("blocked read", new Body() {
            public void run() throws Exception {
                client.getInputStream().read();
            }
        }, client);
        try {
            client.getInputStream();
            System.out.println("stream of a closed socket");
        } catch (SocketException e) {
            System.out.println("stream after close: SocketException");
        }
        System.out.println("peer sees end: " + served.getInputStream().read());
        served.close();
        listener.close();
    }

    static void refusedAndInUse() throws Exception {
        ServerSocket probe = new ServerSocket(0, 50, LOOPBACK);
        int freePort = probe.getLocalPort();
        probe.close();
        try {
            new Socket(LOOPBACK, freePort);
            System.out.println("connected to a closed port");
        } catch (ConnectException e) {
            System.out.println("closed port: " + e.getClass().getName() + " " + e.getMessage());
        }

        ServerSocket taken = new ServerSocket(0, 50, LOOPBACK);
        try {
            new ServerSocket(taken.getLocalPort(), 50, LOOPBACK);
            System.out.println("bound a port in use");
        } catch (BindException e) {
            System.out.println("port in use: " + e.getClass().getName());
        }
        Socket s = new Socket();
        try {
            s.bind(new InetSocketAddress(LOOPBACK, taken.getLocalPort()));
            System.out.println("client bound a port in use");
        } catch (BindException e) {
            System.out.println("client port in use: " + e.getClass().getName());
        }
        s.close();
        taken.close();
    }

    static void options() throws Exception {
        ServerSocket server = new ServerSocket(0, 50, LOOPBACK);
        Socket s = new Socket(LOOPBACK, server.getLocalPort());
        Socket served = server.accept();
        s.setTcpNoDelay(true);
        System.out.println("tcpNoDelay " + s.getTcpNoDelay());
        s.setTcpNoDelay(false);
        System.out.println("tcpNoDelay " + s.getTcpNoDelay());
        s.setKeepAlive(true);
        System.out.println("keepAlive " + s.getKeepAlive());
        System.out.println("linger default " + s.getSoLinger());
        s.setSoLinger(true, 7);
        System.out.println("linger on " + s.getSoLinger());
        s.setSoLinger(false, 0);
        System.out.println("linger off " + s.getSoLinger());
        s.setReceiveBufferSize(8192);
        s.setSendBufferSize(8192);
        System.out.println("buffers at least asked " + (s.getReceiveBufferSize() >= 8192) + " "
                + (s.getSendBufferSize() >= 8192));
        s.setReuseAddress(true);
        System.out.println("reuseAddress " + s.getReuseAddress());
        s.setOOBInline(true);
        System.out.println("oobInline " + s.getOOBInline());
        System.out.println("server reuseAddress " + server.getReuseAddress());
        try {
            s.setSoTimeout(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("negative timeout: " + e.getClass().getName());
        }
        System.out.println("ends agree " + (s.getLocalPort() == served.getPort()) + " " + (s.getPort() == served.getLocalPort()));
        System.out.println("addresses " + s.getInetAddress() + " " + served.getInetAddress() + " " + s.getLocalAddress());
        System.out.println("connected " + s.isConnected() + " bound " + s.isBound() + " closed " + s.isClosed());
        s.shutdownOutput();
        System.out.println("output shut " + s.isOutputShutdown() + ", peer reads " + served.getInputStream().read());
        s.close();
        served.close();
        server.close();
        System.out.println("after close: closed " + s.isClosed() + " connected " + s.isConnected());
        try {
            s.getTcpNoDelay();
            System.out.println("option of a closed socket");
        } catch (SocketException e) {
            System.out.println("option after close: " + e.getMessage());
        }
        Socket fresh = new Socket();
        System.out.println("unconnected: " + fresh + " port " + fresh.getPort() + " local " + fresh.getLocalPort()
                + " address " + fresh.getInetAddress());
        fresh.close();
    }

    static void writesAndBounds() throws Exception {
        ServerSocket server = new ServerSocket(0, 50, LOOPBACK);
        Socket s = new Socket(LOOPBACK, server.getLocalPort());
        Socket served = server.accept();
        OutputStream out = s.getOutputStream();
        byte[] data = new byte[10];
        int[][] regions = {{-1, 2}, {0, -1}, {8, 3}, {11, 0}, {Integer.MAX_VALUE, 2}};
        for (int i = 0; i < regions.length; i++) {
            try {
                out.write(data, regions[i][0], regions[i][1]);
                System.out.println("write " + regions[i][0] + "," + regions[i][1] + " accepted");
            } catch (IndexOutOfBoundsException e) {
                System.out.println("write " + regions[i][0] + "," + regions[i][1] + ": IndexOutOfBoundsException");
            }
            try {
                served.getInputStream().read(data, regions[i][0], regions[i][1]);
                System.out.println("read " + regions[i][0] + "," + regions[i][1] + " accepted");
            } catch (IndexOutOfBoundsException e) {
                System.out.println("read " + regions[i][0] + "," + regions[i][1] + ": IndexOutOfBoundsException");
            }
        }
        try {
            out.write(null, 0, 1);
        } catch (NullPointerException e) {
            System.out.println("write null: NullPointerException");
        }
        System.out.println("empty read " + served.getInputStream().read(data, 0, 0));
        s.close();
        served.close();
        server.close();
    }

    public static void main(String[] args) {
        check("clients", new Body() {
            public void run() throws Exception {
                concurrentClients();
            }
        });
        check("timeouts", new Body() {
            public void run() throws Exception {
                readTimeoutKeepsSocketUsable();
            }
        });
        check("close", new Body() {
            public void run() throws Exception {
                closeFromAnotherThread();
            }
        });
        check("refused", new Body() {
            public void run() throws Exception {
                refusedAndInUse();
            }
        });
        check("options", new Body() {
            public void run() throws Exception {
                options();
            }
        });
        check("bounds", new Body() {
            public void run() throws Exception {
                writesAndBounds();
            }
        });
    }
}
