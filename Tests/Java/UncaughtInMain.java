// An exception that escapes main: the launcher reports it with the main class and the
// exception's class, prints its stack trace and ends with status 1. The expected files
// are written by hand: the report line is the VM's own.
public class UncaughtInMain {
    static void fail(int depth) {
        if (depth == 0) throw new IllegalStateException("gave up");
        fail(depth - 1);
    }

    public static void main(String[] args) {
        System.out.println("before");
        fail(2);
    }
}
