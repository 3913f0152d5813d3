package java.net;

import java.io.IOException;

/** A datagram socket that joins IP multicast groups. */
public class MulticastSocket extends DatagramSocket {
    public MulticastSocket() throws IOException {
        this(new InetSocketAddress(0));
    }

    public MulticastSocket(int port) throws IOException {
        this(new InetSocketAddress(port));
    }

    public MulticastSocket(SocketAddress bindaddr) throws IOException {
        super((SocketAddress) null);
        // Several receivers of one group share its port.
        setReuseAddress(true);
        if (bindaddr != null) {
            try {
                bind(bindaddr);
            } catch (SocketException e) {
                close();
                throw e;
            }
        }
    }

    /** A membership change needs a multicast group and an open socket. */
    private void checkGroup(InetAddress group) throws SocketException {
        if (group == null) {
            throw new NullPointerException();
        }
        if (!group.isMulticastAddress()) {
            throw new SocketException("Not a multicast address");
        }
        if (isClosed()) {
            throw new SocketException("Socket is closed");
        }
    }

    public void joinGroup(InetAddress mcastaddr) throws IOException {
        checkGroup(mcastaddr);
        impl.join(mcastaddr);
    }

    public void leaveGroup(InetAddress mcastaddr) throws IOException {
        checkGroup(mcastaddr);
        impl.leave(mcastaddr);
    }

    public void joinGroup(SocketAddress mcastaddr, NetworkInterface netIf) throws IOException {
        if (!(mcastaddr instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("Unsupported address type");
        }
        checkGroup(((InetSocketAddress) mcastaddr).getAddress());
        impl.joinGroup(mcastaddr, netIf);
    }

    public void leaveGroup(SocketAddress mcastaddr, NetworkInterface netIf) throws IOException {
        if (!(mcastaddr instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("Unsupported address type");
        }
        checkGroup(((InetSocketAddress) mcastaddr).getAddress());
        impl.leaveGroup(mcastaddr, netIf);
    }

    public void setInterface(InetAddress inf) throws SocketException {
        options().setOption(SocketOptions.IP_MULTICAST_IF, inf);
    }

    public InetAddress getInterface() throws SocketException {
        Object value = options().getOption(SocketOptions.IP_MULTICAST_IF);
        return value instanceof InetAddress ? (InetAddress) value : InetAddress.anyLocal();
    }

    public void setNetworkInterface(NetworkInterface netIf) throws SocketException {
        options().setOption(SocketOptions.IP_MULTICAST_IF2, netIf);
    }

    /** The interface of the outgoing multicast address, or a placeholder with no address
     * when none is chosen. */
    public NetworkInterface getNetworkInterface() throws SocketException {
        Object value = options().getOption(SocketOptions.IP_MULTICAST_IF2);
        NetworkInterface found = null;
        if (value instanceof Integer && ((Integer) value).intValue() != 0) {
            found = NetworkInterface.getByIndex(((Integer) value).intValue());
        } else if (value instanceof InetAddress && !((InetAddress) value).isAnyLocalAddress()) {
            found = NetworkInterface.getByInetAddress((InetAddress) value);
        }
        if (found != null) {
            return found;
        }
        return new NativeNetworkInterfaceImpl(null, null, 0, new InetAddress[] {InetAddress.anyLocal()},
                new InterfaceAddress[0]);
    }

    public void setLoopbackMode(boolean disable) throws SocketException {
        options().setOption(SocketOptions.IP_MULTICAST_LOOP, Boolean.valueOf(disable));
    }

    public boolean getLoopbackMode() throws SocketException {
        return ((Boolean) options().getOption(SocketOptions.IP_MULTICAST_LOOP)).booleanValue();
    }

    /** @deprecated use setTimeToLive */
    public void setTTL(byte ttl) throws IOException {
        impl.setTTL(ttl);
    }

    public void setTimeToLive(int ttl) throws IOException {
        if (ttl < 0 || ttl > 255) {
            throw new IllegalArgumentException("ttl out of range");
        }
        impl.setTimeToLive(ttl);
    }

    /** @deprecated use getTimeToLive */
    public byte getTTL() throws IOException {
        return impl.getTTL();
    }

    public int getTimeToLive() throws IOException {
        return impl.getTimeToLive();
    }

    /** @deprecated use setTimeToLive around send */
    public void send(DatagramPacket p, byte ttl) throws IOException {
        int old = getTimeToLive();
        setTimeToLive(ttl & 0xff);
        try {
            send(p);
        } finally {
            setTimeToLive(old);
        }
    }
}
