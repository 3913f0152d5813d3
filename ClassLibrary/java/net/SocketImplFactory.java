package java.net;

/** Makes the implementations of new sockets. */
public interface SocketImplFactory {
    SocketImpl createSocketImpl();
}
