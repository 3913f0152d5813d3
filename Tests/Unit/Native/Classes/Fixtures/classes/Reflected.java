package classes;

/** Fields of every kind, overloaded constructors and methods for the reflection natives. */
public class Reflected extends ReflectedBase implements ReflectedFace {
    public int count = 7;
    public byte small = -3;
    public long big = 1L << 40;
    public char letter = 'A';
    public static String label = "start";
    public final int fixed = 1;
    private double hidden = 2.5;
    public Object any;

    public Reflected() {
    }

    public Reflected(int count) {
        this.count = count;
    }

    private Reflected(String text) {
        label = text;
    }

    public int add(int a, long b) {
        return (int) (a + b);
    }

    public static String pick(String a, Object b) {
        return b == null ? a : b.toString();
    }

    public void fail(String text) {
        throw new IllegalStateException(text);
    }

    public double half(float f) {
        return f / 2;
    }

    String pkg() {
        return "p";
    }

    public String name() {
        return "reflected";
    }

    public static int colorOrdinal(String name) {
        return Enum.valueOf(Color.class, name).ordinal();
    }

    /** An enum whose constants come from values() through reflection. */
    public enum Color {
        RED, GREEN, BLUE
    }
}
