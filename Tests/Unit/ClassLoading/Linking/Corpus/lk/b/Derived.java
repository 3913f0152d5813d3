package lk.b;

// local() of lk.a.Base is package-private there: this one does not override it.
public class Derived extends lk.a.Base {
    int extra;

    void local() {}
    public void open() {}
    public String toString() { return "Derived"; }
}
