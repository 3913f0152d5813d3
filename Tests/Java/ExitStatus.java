// System.exit ends the program at once with its status: the finally block around the call
// and the rest of main do not run.
public class ExitStatus {
    static void leave() {
        try {
            System.out.println("leaving with 7");
            System.exit(7);
        } finally {
            System.out.println("finally after exit must not run");
        }
    }

    public static void main(String[] args) {
        leave();
        System.out.println("after exit must not run");
    }
}
