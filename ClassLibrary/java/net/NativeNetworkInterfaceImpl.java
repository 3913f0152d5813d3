package java.net;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Enumeration;
import java.util.List;

/** An interface as the system reports it; its flags and sizes are asked for each time. */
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
        return Collections.enumeration(Arrays.asList(addresses));
    }

    public List<InterfaceAddress> getInterfaceAddresses() {
        return new ArrayList<InterfaceAddress>(Arrays.asList(interfaceAddresses));
    }

    public boolean isUp() throws SocketException {
        return nativeIsUp(name, index);
    }

    public boolean isLoopback() throws SocketException {
        return nativeIsLoopback(name, index);
    }

    public boolean isPointToPoint() throws SocketException {
        return nativeIsPointToPoint(name, index);
    }

    public boolean supportsMulticast() throws SocketException {
        return nativeSupportsMulticast(name, index);
    }

    public byte[] getHardwareAddress() throws SocketException {
        return nativeGetHardwareAddress(name, index);
    }

    public int getMTU() throws SocketException {
        return nativeGetMTU(name, index);
    }

    static native NativeNetworkInterfaceImpl[] getAllInterfaceImpls() throws SocketException;

    private static native boolean nativeIsUp(String name, int index) throws SocketException;

    private static native boolean nativeIsLoopback(String name, int index) throws SocketException;

    private static native boolean nativeIsPointToPoint(String name, int index) throws SocketException;

    private static native boolean nativeSupportsMulticast(String name, int index) throws SocketException;

    private static native int nativeGetMTU(String name, int index) throws SocketException;

    private static native byte[] nativeGetHardwareAddress(String name, int index) throws SocketException;

    static native String nativeIndexToName(int index);

    static native InterfaceAddress nativeGetInterfaceAddress(String name);
}
