package lk.a;

// Fields of every width and kind in declaration order; one method of each access.
public class Base {
    int count;
    long total;
    Object link;
    static Object shared;
    static long wide;
    int[] numbers;

    void local() {}
    public void open() {}
    protected void guarded() {}
    private void hidden() {}
    public static void helper() {}
    public final void sealed() {}
}
