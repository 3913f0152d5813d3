package traces;

public class Failure extends RuntimeException {
    public Failure(String message) {
        super(message); // @failure-super
    }

    public Failure(String message, Throwable cause) {
        super(message, cause);
    }
}
