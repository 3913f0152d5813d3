package traces;

// A throwable whose override records nothing, as programs write for cheap exceptions.
public class Quiet extends Exception {
    public Throwable fillInStackTrace() {
        return this;
    }
}
