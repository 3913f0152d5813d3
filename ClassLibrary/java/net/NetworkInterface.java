package java.net;

import java.util.Arrays;
import java.util.Collections;
import java.util.Enumeration;
import java.util.List;

/** A network interface of this host: a name, an index and its addresses. */
public abstract class NetworkInterface {
    NetworkInterface() {
    }

    public abstract String getName();

    public abstract String getDisplayName();

    public abstract int getIndex();

    public abstract Enumeration<InetAddress> getInetAddresses();

    public abstract List<InterfaceAddress> getInterfaceAddresses();

    public abstract boolean isUp() throws SocketException;

    public abstract boolean isLoopback() throws SocketException;

    public abstract boolean isPointToPoint() throws SocketException;

    public abstract boolean supportsMulticast() throws SocketException;

    public abstract byte[] getHardwareAddress() throws SocketException;

    public abstract int getMTU() throws SocketException;

    /** Interfaces here are never virtual sub-interfaces: no parent, no children. */
    public Enumeration<NetworkInterface> getSubInterfaces() {
        return Collections.enumeration(Collections.<NetworkInterface>emptyList());
    }

    public NetworkInterface getParent() {
        return null;
    }

    public boolean isVirtual() {
        return false;
    }

    /** Every interface of the host, as the system lists them now. */
    private static NetworkInterface[] getAll() throws SocketException {
        return NativeNetworkInterfaceImpl.getAllInterfaceImpls();
    }

    /** Null when the host has no interface at all. */
    public static Enumeration<NetworkInterface> getNetworkInterfaces() throws SocketException {
        NetworkInterface[] all = getAll();
        if (all.length == 0) {
            return null;
        }
        return Collections.enumeration(Arrays.asList(all));
    }

    public static NetworkInterface getByName(String name) throws SocketException {
        if (name == null) {
            throw new NullPointerException();
        }
        NetworkInterface[] all = getAll();
        for (int i = 0; i < all.length; i++) {
            if (all[i].getName().equals(name)) {
                return all[i];
            }
        }
        return null;
    }

    public static NetworkInterface getByIndex(int index) throws SocketException {
        if (index < 0) {
            throw new IllegalArgumentException("Interface index can't be negative");
        }
        NetworkInterface[] all = getAll();
        for (int i = 0; i < all.length; i++) {
            if (all[i].getIndex() == index) {
                return all[i];
            }
        }
        return null;
    }

    /** The interface that has the address, or null. */
    public static NetworkInterface getByInetAddress(InetAddress address) throws SocketException {
        if (address == null) {
            throw new NullPointerException();
        }
        NetworkInterface[] all = getAll();
        for (int i = 0; i < all.length; i++) {
            for (Enumeration<InetAddress> e = all[i].getInetAddresses(); e.hasMoreElements();) {
                if (e.nextElement().equals(address)) {
                    return all[i];
                }
            }
        }
        return null;
    }

    public boolean equals(Object o) {
        if (!(o instanceof NetworkInterface)) {
            return false;
        }
        NetworkInterface other = (NetworkInterface) o;
        String name = getName();
        return name == null ? other.getName() == null : name.equals(other.getName());
    }

    public int hashCode() {
        String name = getName();
        return name == null ? 0 : name.hashCode();
    }

    public String toString() {
        return "name:" + (getName() == null ? "null" : getName() + " (" + getDisplayName() + ")");
    }
}
