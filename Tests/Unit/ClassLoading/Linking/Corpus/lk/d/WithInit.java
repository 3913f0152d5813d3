package lk.d;

public class WithInit {
    static int value = compute();

    static int compute() { return 42; }
}
