package nativeio;

/** A socket implementation object to hold a descriptor: the library's SocketImpl is abstract. */
public class StreamSocketImpl extends java.net.SocketImpl {
}
