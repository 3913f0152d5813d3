package traces;

// An override that adds work and then records through its superclass.
public class Refilled extends Exception {
    public Throwable fillInStackTrace() {
        return super.fillInStackTrace(); // @refilled-super
    }
}
