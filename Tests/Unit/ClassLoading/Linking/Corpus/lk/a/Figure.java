package lk.a;

// Declares neither name() nor area() of its interfaces.
public abstract class Figure implements Named {
    public abstract int sides();
}
