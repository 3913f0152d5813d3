package quick;

// Methods called from C by name.
public class Named {
    int base;

    Named(int base) { this.base = base; }

    static Named make(int base) { return new Named(base); }
    static Named makeSub(int base) { return new SubNamed(base); }
    static long twice(long x) { return 2 * x; }
    int value(int add) { return base + add; }
}
