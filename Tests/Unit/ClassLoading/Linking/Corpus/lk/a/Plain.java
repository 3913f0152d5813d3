package lk.a;

public class Plain {
    long last;

    public double area() { return 0.0; }
    // Touches a field, so the parser keeps it synchronized.
    public synchronized long stamp() { return ++last; }
    public boolean ready() { return true; }
}
