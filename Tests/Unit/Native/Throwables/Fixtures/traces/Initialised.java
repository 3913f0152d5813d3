package traces;

public class Initialised {
    public static Throwable made;

    static {
        made = new Failure("in a static initialiser"); // @clinit
    }
}
