package java.net;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/** The stream socket of the host's own network stack. */
class PlainSocketImpl extends SocketImpl {
    private SocketInputStream input;
    private SocketOutputStream output;
    private boolean shutInput;
    private boolean shutOutput;

    PlainSocketImpl() {
    }

    protected synchronized void create(boolean stream) throws IOException {
        nativeCreate(stream);
    }

    protected void connect(String host, int port) throws IOException {
        connect(InetAddress.getByName(host), port);
    }

    protected void connect(InetAddress address, int port) throws IOException {
        nativeConnect(address, port, 0);
    }

    protected void connect(SocketAddress address, int timeout) throws IOException {
        InetSocketAddress target = (InetSocketAddress) address;
        if (target.isUnresolved()) {
            throw new UnknownHostException(target.getHostName());
        }
        nativeConnect(target.getAddress(), target.getPort(), timeout);
    }

    protected void bind(InetAddress host, int port) throws IOException {
        nativeBind(host, port);
    }

    protected void listen(int backlog) throws IOException {
        nativeListen(backlog);
    }

    /** Waits for a connection; the timeout, when set, ends the wait with an exception. */
    protected void accept(SocketImpl s) throws IOException {
        if (nativeAccept(s) == null) {
            if (fd == null) {
                throw new SocketException("Socket closed");
            }
            throw new SocketTimeoutException("Accept timed out");
        }
    }

    protected synchronized InputStream getInputStream() throws IOException {
        checkOpen();
        if (shutInput) {
            throw new IOException("Socket input is shutdown");
        }
        if (input == null) {
            input = new SocketInputStream(this);
        }
        return input;
    }

    protected synchronized OutputStream getOutputStream() throws IOException {
        checkOpen();
        if (shutOutput) {
            throw new IOException("Socket output is shutdown");
        }
        if (output == null) {
            output = new SocketOutputStream(this);
        }
        return output;
    }

    private void checkOpen() throws IOException {
        if (fd == null) {
            throw new SocketException("Socket closed");
        }
    }

    protected int available() throws IOException {
        checkOpen();
        return getInputStream().available();
    }

    protected void close() throws IOException {
        nativeClose();
    }

    protected void shutdownInput() throws IOException {
        checkOpen();
        nativeShutdown(0);
        shutInput = true;
    }

    protected void shutdownOutput() throws IOException {
        checkOpen();
        nativeShutdown(1);
        shutOutput = true;
    }

    protected boolean supportsUrgentData() {
        return true;
    }

    protected void sendUrgentData(int data) throws IOException {
        checkOpen();
        nativeSendUrgentData(data);
    }

    public void setOption(int optID, Object value) throws SocketException {
        if (fd == null) {
            throw new SocketException("Socket Closed");
        }
        if (optID == SO_TIMEOUT) {
            if (!(value instanceof Integer)) {
                throw new SocketException("Bad parameter for SO_TIMEOUT");
            }
            timeout = ((Integer) value).intValue();
            return;
        }
        if (optID == SO_LINGER && value instanceof Boolean) {
            value = Integer.valueOf(-1);
        }
        nativeSetOption(optID, value);
    }

    public Object getOption(int optID) throws SocketException {
        if (fd == null) {
            throw new SocketException("Socket Closed");
        }
        if (optID == SO_TIMEOUT) {
            return Integer.valueOf(timeout);
        }
        Object value = nativeGetOption(optID);
        if (optID == SO_LINGER && ((Integer) value).intValue() == -1) {
            return Boolean.FALSE;
        }
        return value;
    }

    boolean isClosedImpl() {
        return fd == null;
    }

    private native void nativeCreate(boolean stream) throws IOException;

    private native void nativeClose() throws IOException;

    private native void nativeBind(InetAddress address, int port) throws IOException;

    private native void nativeListen(int backlog) throws IOException;

    private native SocketImpl nativeAccept(SocketImpl newImpl) throws IOException;

    private native void nativeConnect(InetAddress address, int port, int timeout) throws IOException;

    native void nativeConnectNonBlocking(InetAddress address, int port) throws IOException;

    native void nativeFinishConnection(InetAddress address, int port) throws IOException;

    native boolean nativeSelectRead() throws IOException;

    native boolean nativeSupportsUrgentData();

    private native void nativeSendUrgentData(int data) throws IOException;

    private native void nativeShutdown(int how) throws IOException;

    private native void nativeSetOption(int option, Object value) throws SocketException;

    private native Object nativeGetOption(int option) throws SocketException;
}
