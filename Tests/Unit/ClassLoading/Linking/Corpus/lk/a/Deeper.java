package lk.a;

// Back in lk.a: local() skips lk.b.Derived's and overrides lk.a.Base's.
public class Deeper extends lk.b.Derived {
    void local() {}
    protected void guarded() {}
}
