package nativeio;

import java.io.IOException;

/**
 * A socket implementation object to hold a descriptor: the library's SocketImpl is
 * abstract. Only its fd field is used; every operation refuses.
 */
public class StreamSocketImpl extends java.net.SocketImpl {
    private static IOException unused() {
        return new IOException("descriptor holder only");
    }

    protected void create(boolean stream) throws IOException { throw unused(); }
    protected void connect(String host, int port) throws IOException { throw unused(); }
    protected void connect(java.net.InetAddress address, int port) throws IOException { throw unused(); }
    protected void connect(java.net.SocketAddress address, int timeout) throws IOException { throw unused(); }
    protected void bind(java.net.InetAddress host, int port) throws IOException { throw unused(); }
    protected void listen(int backlog) throws IOException { throw unused(); }
    protected void accept(java.net.SocketImpl s) throws IOException { throw unused(); }
    protected java.io.InputStream getInputStream() throws IOException { throw unused(); }
    protected java.io.OutputStream getOutputStream() throws IOException { throw unused(); }
    protected int available() throws IOException { throw unused(); }
    protected void close() throws IOException { throw unused(); }
    protected void sendUrgentData(int data) throws IOException { throw unused(); }
    public void setOption(int optID, Object value) throws java.net.SocketException { throw new java.net.SocketException("descriptor holder only"); }
    public Object getOption(int optID) throws java.net.SocketException { throw new java.net.SocketException("descriptor holder only"); }
}
