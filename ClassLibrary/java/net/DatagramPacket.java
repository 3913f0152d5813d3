package java.net;

/**
 * A datagram: offset and length select the part of data it uses; maxReadLength is the
 * room a receive may fill. The virtual machine fills address and port on receive.
 */
public final class DatagramPacket {
    byte[] data;
    int length;
    InetAddress address;
    int port;
    int offset;
    int maxReadLength;

    public DatagramPacket(byte[] data, int length) {
        this(data, 0, length);
    }

    public DatagramPacket(byte[] data, int offset, int length) {
        setData(data, offset, length);
        this.port = -1;
    }

    public DatagramPacket(byte[] data, int length, InetAddress address, int port) {
        this(data, 0, length);
        this.address = address;
        setPort(port);
    }

    public DatagramPacket(byte[] data, int offset, int length, InetAddress address, int port) {
        this(data, offset, length);
        this.address = address;
        setPort(port);
    }

    public DatagramPacket(byte[] data, int offset, int length, SocketAddress address) throws SocketException {
        this(data, offset, length);
        setSocketAddress(address);
    }

    public DatagramPacket(byte[] data, int length, SocketAddress address) throws SocketException {
        this(data, 0, length, address);
    }

    public synchronized void setData(byte[] data) {
        if (data == null) {
            throw new NullPointerException("null packet buffer");
        }
        setData(data, 0, data.length);
    }

    public synchronized void setSocketAddress(SocketAddress address) {
        if (!(address instanceof InetSocketAddress)) {
            throw new IllegalArgumentException("unsupported address type");
        }
        InetSocketAddress target = (InetSocketAddress) address;
        if (target.isUnresolved()) {
            throw new IllegalArgumentException("unresolved address");
        }
        this.address = target.getAddress();
        this.port = target.getPort();
    }

    public synchronized SocketAddress getSocketAddress() {
        return new InetSocketAddress(address, port);
    }

    public synchronized void setData(byte[] data, int offset, int length) {
        if (data == null) {
            throw new NullPointerException("null packet buffer");
        }
        if (length < 0 || offset < 0 || offset > data.length - length) {
            throw new IllegalArgumentException("illegal length or offset");
        }
        this.data = data;
        this.offset = offset;
        this.length = length;
        this.maxReadLength = length;
    }

    public synchronized void setLength(int length) {
        if (length < 0 || offset > data.length - length) {
            throw new IllegalArgumentException("illegal length");
        }
        this.length = length;
        this.maxReadLength = length;
    }

    public synchronized void setPort(int port) {
        if (port < 0 || port > 0xffff) {
            throw new IllegalArgumentException("Port out of range:" + port);
        }
        this.port = port;
    }

    public synchronized void setAddress(InetAddress address) {
        this.address = address;
    }

    public synchronized byte[] getData() {
        return data;
    }

    public synchronized int getOffset() {
        return offset;
    }

    public synchronized int getLength() {
        return length;
    }

    public synchronized InetAddress getAddress() {
        return address;
    }

    public synchronized int getPort() {
        return port;
    }
}
