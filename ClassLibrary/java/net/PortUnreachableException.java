package java.net;

public class PortUnreachableException extends SocketException {
    public PortUnreachableException() {
    }

    public PortUnreachableException(String message) {
        super(message);
    }
}
