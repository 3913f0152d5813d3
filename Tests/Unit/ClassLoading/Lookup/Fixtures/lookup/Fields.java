package lookup;

public class Fields {
    public final int fixedValue = 3;
    public int plain;
    public static long wide;

    int read(Base b) {
        return b.count + Base.total + Marked.MARK;
    }

    Object make() {
        return new Object() {};
    }
}
