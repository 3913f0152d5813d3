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

    public static Chain make() {
        return new Chain(); // @make
    }

    public static Throwable initialised() {
        return Initialised.made; // @initialised
    }

    public static StackTraceElement[] elements() {
        return new Failure("elements").getStackTrace(); // @elements
    }

    public static Class<?>[] context() {
        return new Checker().context(); // @context
    }

    public static int depthOf(String name) {
        return new Checker().depth(name);
    }
}
