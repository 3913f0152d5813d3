package quick;

public class Main {
    static int counter;
    static long total;
    static Object last;

    static int add(int a, int b) { return a + b; }

    public static int staticCall() { return add(40, 2); }

    public static int staticFields() {
        counter = 5;
        counter += 7;
        total = 0x100000000L + counter;
        last = null;
        return (int) (total >> 32) * 1000 + (int) total + (last == null ? 100 : 0);
    }

    public static Holder filled() {
        Holder h = new Holder();
        h.i = 123456789;
        h.l = 0x1122334455667788L;
        h.z = true;
        h.b = (byte) -3;
        h.c = 'x';
        h.s = (short) -300;
        h.f = 1.5f;
        h.d = -2.25;
        h.o = h;
        return h;
    }

    // Every field read back, each mixed in so that a wrong width or place shows.
    public static long readBack(Holder h) {
        long r = h.l ^ h.i;
        r += h.z ? 1 : 0;
        r += h.b * 10L;
        r += h.c * 1000L;
        r += h.s * 100000L;
        r += (long) (h.f * 4) << 40;
        r += (long) (h.d * -4) << 44;
        r += h.o == h ? 1L << 50 : 0;
        return r;
    }

    public static int virtualCalls() {
        Square a = new Square(3);
        Square b = new Rect(2, 5);
        return a.area() * 100 + b.area();
    }

    // One call site, receivers of two classes: the interface-table hint changes.
    public static int interfaceCalls() {
        Shape[] shapes = {new Square(3), new Rect(2, 5), new Square(4)};
        int total = 0;
        for (int i = 0; i < shapes.length; i++) total = total * 100 + shapes[i].area();
        return total;
    }

    public static int superCall() { return new Rect(1, 1).kind() * 100 + new Square(1).kind(); }

    public static int typeTests() {
        Object o = new Rect(6, 2);
        int r = 0;
        if (o instanceof Shape) r += 1;
        if (o instanceof Rect) r += 2;
        if (new Square(1) instanceof Rect) r += 4;
        if (null instanceof Object) r += 8;
        Square square = (Square) o;
        return r + square.side * 10;
    }

    public static int badCast() {
        Object o = new Square(1);
        return ((Rect) o).height;
    }

    public static String text() { return "quickened"; }

    public static int readsGone() { return Evolving.gone; }

    public static int callsVanished() { return Evolving.vanished(); }

    public static Object makesMissing() { return new Missing(); }

    public static int catches(Throwable t) throws Throwable {
        try {
            throw t;
        } catch (Gone e) {
            return 1;
        } catch (RuntimeException e) {
            return 2;
        }
    }
}
