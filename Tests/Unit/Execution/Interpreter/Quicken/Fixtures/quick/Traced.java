package quick;

// Calls whose entries and exits the method-call trace reports.
public class Traced {
    static native int answer(int x);

    static int inner(int x) { return x * 2; }
    static int outer() { return inner(2) + 1; }
    static synchronized long pair(long x) { return x + 1; }
    static long pairCall() { return pair(41L); }
    static int nativeCall() { return answer(40) + 1; }
    // An exception that leaves three frames.
    static int a(int d) { return b(d) + 1; }
    static int b(int d) { return c(d) + 1; }
    static int c(int d) { return 10 / d; }
    // The invocation counter of a method that may still be compiled.
    static int counted(int x) { return x + 1; }
    static int callsCounted() { return counted(1); }
}
