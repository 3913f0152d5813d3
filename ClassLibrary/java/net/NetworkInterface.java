package java.net;

import java.util.Enumeration;

/** A network interface of this host: a name and its addresses. */
public abstract class NetworkInterface {
    NetworkInterface() {
    }

    public abstract String getName();

    public abstract String getDisplayName();

    public abstract int getIndex();

    public abstract Enumeration<InetAddress> getInetAddresses();

    /** Every interface of the host, as the virtual machine finds them now. */
    private static native NetworkInterface[] getAll() throws SocketException;

    public static Enumeration<NetworkInterface> getNetworkInterfaces() throws SocketException {
        return new ArrayEnumeration<NetworkInterface>(getAll());
    }

    public static NetworkInterface getByName(String name) throws SocketException {
        NetworkInterface[] all = getAll();
        for (int i = 0; i < all.length; i++) {
            if (all[i].getName().equals(name)) {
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

    static final class ArrayEnumeration<T> implements Enumeration<T> {
        private final T[] items;
        private int next;

        ArrayEnumeration(T[] items) {
            this.items = items;
        }

        public boolean hasMoreElements() {
            return next < items.length;
        }

        public T nextElement() {
            if (next >= items.length) {
                throw new java.util.NoSuchElementException();
            }
            return items[next++];
        }
    }
}
