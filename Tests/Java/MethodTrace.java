/**
 * Runtime.traceMethodCalls prints an entry and an exit line for each call the thread makes
 * while the trace is on, and nothing once it is off again.
 */
public class MethodTrace {
    static int square(int x) {
        return x * x;
    }

    static int sumOfSquares(int n) {
        int sum = 0;
        for (int i = 1; i <= n; i++) {
            sum += square(i);
        }
        return sum;
    }

    public static void main(String[] args) {
        Runtime runtime = Runtime.getRuntime();
        System.out.println("before");
        System.out.flush();
        runtime.traceMethodCalls(true);
        int traced = sumOfSquares(2);
        runtime.traceMethodCalls(false);
        System.out.println("traced " + traced);
        System.out.println("untraced " + sumOfSquares(3));
    }
}
