package java.net;

import java.io.IOException;
import java.util.Enumeration;

/** The datagram socket of the host's own network stack. */
class PlainDatagramSocketImpl extends DatagramSocketImpl {
    private boolean connected;

    PlainDatagramSocketImpl() {
    }

    /** The first IPv4 address of the interface, or null when it has none. */
    static Inet4Address getInet4AddressFromNetworkInterface(NetworkInterface ni) {
        for (Enumeration<InetAddress> e = ni.getInetAddresses(); e.hasMoreElements();) {
            InetAddress a = e.nextElement();
            if (a instanceof Inet4Address) {
                return (Inet4Address) a;
            }
        }
        return null;
    }

    protected void create() throws SocketException {
        natCreate(false);
    }

    protected void bind(int lport, InetAddress laddr) throws SocketException {
        natBind(lport, laddr);
    }

    protected void send(DatagramPacket p) throws IOException {
        natSend(p, connected);
    }

    protected void connect(InetAddress address, int port) throws SocketException {
        natConnect(address, port);
        connected = true;
    }

    protected void disconnect() {
        natDisconnect();
        connected = false;
    }

    /** Waits for a datagram without taking it, and answers its port. */
    protected int peek(InetAddress i) throws IOException {
        DatagramPacket p = new DatagramPacket(new byte[1], 1);
        peekData(p);
        if (i != null) {
            i.address = p.getAddress().address;
            i.family = p.getAddress().family;
        }
        return p.getPort();
    }

    /**
     * The next datagram's data, sender and port, left in place for the next receive: the
     * datagram is taken and kept here until then.
     */
    protected int peekData(DatagramPacket p) throws IOException {
        if (pending == null) {
            byte[] room = new byte[65536];
            DatagramPacket taken = new DatagramPacket(room, room.length);
            natReceive(taken, true);
            pending = taken;
        }
        copyPending(p, false);
        return pending.getPort();
    }

    private DatagramPacket pending;

    private void copyPending(DatagramPacket p, boolean consume) {
        int n = Math.min(pending.getLength(), p.maxReadLength);
        System.arraycopy(pending.getData(), 0, p.getData(), p.getOffset(), n);
        p.length = n;
        p.address = pending.getAddress();
        p.port = pending.getPort();
        if (consume) {
            pending = null;
        }
    }

    protected void receive(DatagramPacket p) throws IOException {
        if (pending != null) {
            copyPending(p, true);
            return;
        }
        natReceive(p, true);
    }

    protected void setTTL(byte ttl) throws IOException {
        setTimeToLive(ttl & 0xff);
    }

    protected byte getTTL() throws IOException {
        return (byte) getTimeToLive();
    }

    protected void setTimeToLive(int ttl) throws IOException {
        natSetTTL(ttl);
    }

    protected int getTimeToLive() throws IOException {
        return natGetTTL();
    }

    protected void join(InetAddress inetaddr) throws IOException {
        natJoin(inetaddr, null);
    }

    protected void leave(InetAddress inetaddr) throws IOException {
        natLeave(inetaddr, null);
    }

    protected void joinGroup(SocketAddress mcastaddr, NetworkInterface netIf) throws IOException {
        natJoin(((InetSocketAddress) mcastaddr).getAddress(), netIf);
    }

    protected void leaveGroup(SocketAddress mcastaddr, NetworkInterface netIf) throws IOException {
        natLeave(((InetSocketAddress) mcastaddr).getAddress(), netIf);
    }

    protected void close() {
        natClose();
    }

    public void setOption(int optID, Object value) throws SocketException {
        if (fd == null) {
            throw new SocketException("Socket Closed");
        }
        if (optID == SO_TIMEOUT) {
            soTimeout = ((Integer) value).intValue();
        }
        natSetOption(optID, value);
    }

    public Object getOption(int optID) throws SocketException {
        if (fd == null) {
            throw new SocketException("Socket Closed");
        }
        if (optID == SO_TIMEOUT) {
            return Integer.valueOf(soTimeout);
        }
        return natGetOption(optID);
    }

    private native void natCreate(boolean stream) throws SocketException;

    private native void natClose();

    private native void natBind(int port, InetAddress address) throws SocketException;

    private native void natConnect(InetAddress address, int port) throws SocketException;

    private native void natDisconnect();

    private native void natSend(DatagramPacket packet, boolean connected) throws IOException;

    native void natSendNonBlocking(DatagramPacket packet, boolean connected) throws IOException;

    private native void natReceive(DatagramPacket packet, boolean blocking) throws IOException;

    native int natPeek(InetAddress address) throws IOException;

    private native void natJoin(InetAddress group, Object netIf) throws IOException;

    private native void natLeave(InetAddress group, Object netIf) throws IOException;

    private native void natSetTTL(int ttl) throws IOException;

    private native int natGetTTL() throws IOException;

    private native void natSetOption(int option, Object value) throws SocketException;

    private native Object natGetOption(int option) throws SocketException;
}
