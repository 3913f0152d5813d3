// A seed of the run-time fuzz: static and instance fields of every kind, constants, string
// and class literals, arrays and casts. run() returns a text built from all of them.
public class FuzzFields {
    static final int INT = 123456;
    static final long LONG = 1234567890123L;
    static final float FLOAT = 1.5f;
    static final double DOUBLE = 2.25;
    static final String TEXT = "constant";
    static int counter;
    static Object shared = "shared";
    int value = 7;
    long wide = 9L;
    double real = 0.5;
    String name = "field";
    FuzzFields next;
    int[] numbers = {1, 2, 3};
    Object[][] grid = new Object[2][3];

    public static String run() {
        FuzzFields f = new FuzzFields();
        f.next = new FuzzFields();
        f.next.value = INT;
        counter += f.value;
        StringBuffer out = new StringBuffer();
        out.append(INT).append(' ').append(LONG).append(' ').append(FLOAT).append(' ').append(DOUBLE);
        out.append(' ').append(TEXT).append(' ').append(shared).append(' ').append(f.name);
        out.append(' ').append(f.next.value + f.wide).append(' ').append(f.real * 2);
        out.append(' ').append(f.numbers.length).append(' ').append(f.grid[1].length);
        Object o = f.name;
        if (o instanceof String) out.append(' ').append(((String) o).length());
        out.append(' ').append(FuzzFields.class.getName()).append(' ').append(int[].class.getName());
        out.append(' ').append(counter > 0);
        return out.toString();
    }
}
