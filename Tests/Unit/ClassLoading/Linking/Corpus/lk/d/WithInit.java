package lk.d;

// Its static initialiser fails: the division by zero raises ArithmeticException.
public class WithInit {
    static int value = compute();

    static int compute() { return 42 / zero(); }

    static int zero() { return 0; }
}
