package traces;

public class Chain {
    public static Throwable made;

    public Chain() {
        made = new Failure("in a constructor"); // @chain-init
    }

    public static void deep() {
        made = new Failure("deep"); // @deep
    }

    public static void middle() {
        deep(); // @middle
    }

    public static void top() {
        middle(); // @top
    }

    public static Throwable refill(Throwable t) {
        return t.fillInStackTrace(); // @refill
    }

    public static Throwable quiet() {
        return new Quiet();
    }

    public static Throwable refilled() {
        return new Refilled(); // @refilled
    }

    public static Throwable wrapped() {
        try {
            deep(); // @wrapped-try
        } catch (Failure f) {
            return new Failure("outer", f); // @wrapped-outer
        }
        return null;
    }

    static {
        made = null; // @clinit
    }
}
