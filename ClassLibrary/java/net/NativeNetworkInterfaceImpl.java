package java.net;

import java.util.Enumeration;

/** An interface as the virtual machine reports it. */
final class NativeNetworkInterfaceImpl extends NetworkInterface {
    private final String name;
    private final String displayName;
    private final int index;
    private final InetAddress[] addresses;
    private final InterfaceAddress[] interfaceAddresses;

    NativeNetworkInterfaceImpl(String name, String displayName, int index, InetAddress[] addresses,
                               InterfaceAddress[] interfaceAddresses) {
        this.name = name;
        this.displayName = displayName;
        this.index = index;
        this.addresses = addresses;
        this.interfaceAddresses = interfaceAddresses;
    }

    public String getName() {
        return name;
    }

    public String getDisplayName() {
        return displayName;
    }

    public int getIndex() {
        return index;
    }

    public Enumeration<InetAddress> getInetAddresses() {
        return new ArrayEnumeration<InetAddress>(addresses);
    }

    public InterfaceAddress[] getInterfaceAddresses() {
        InterfaceAddress[] copy = new InterfaceAddress[interfaceAddresses.length];
        System.arraycopy(interfaceAddresses, 0, copy, 0, copy.length);
        return copy;
    }

    public String toString() {
        return "name:" + name + " (" + displayName + ") index: " + index;
    }
}
