package java.util.concurrent;

/** Thrown when the result of a task is asked for and the task ended by an exception. */
public class ExecutionException extends Exception {
    private static final long serialVersionUID = 1L;

    protected ExecutionException() {
    }

    protected ExecutionException(String message) {
        super(message);
    }

    public ExecutionException(String message, Throwable cause) {
        super(message, cause);
    }

    public ExecutionException(Throwable cause) {
        super(cause);
    }
}
