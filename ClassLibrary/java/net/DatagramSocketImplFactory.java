package java.net;

/** Makes the implementations of new datagram sockets. */
public interface DatagramSocketImplFactory {
    DatagramSocketImpl createDatagramSocketImpl();
}
