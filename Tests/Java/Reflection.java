import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;

/** Reflection over fields, methods, constructors, arrays and enums. */
public class Reflection {
    enum Planet {
        MERCURY(3), VENUS(6), EARTH(6);

        final int size;

        Planet(int size) {
            this.size = size;
        }
    }

    interface Shape {
        int SIDES = 0;

        double area();
    }

    public static class Base {
        public int id = 1;

        public String describe() {
            return "base " + id;
        }

        public static int twice(int x) {
            return 2 * x;
        }
    }

    public static class Square extends Base implements Shape {
        public double side;
        public long stamp = 1L << 40;
        public static String unit = "cm";
        private char mark = 'Q';

        public Square() {
            this(1.0);
        }

        public Square(double side) {
            this.side = side;
        }

        public double area() {
            return side * side;
        }

        public String describe() {
            return "square " + (int) side;
        }

        public int scale(int factor, long offset) {
            return (int) (side * factor + offset);
        }

        public void explode(String why) {
            throw new IllegalStateException(why);
        }
    }

    /** Thousandths, printed as a whole number (no floating-point text needed). */
    static long milli(double x) {
        return (long) (x * 1000);
    }

    static String sorted(String[] names) {
        Arrays.sort(names);
        return Arrays.toString(names);
    }

    public static void main(String[] args) throws Exception {
        // Enums: valueOf and values go through getEnumConstants.
        System.out.println(Planet.valueOf("VENUS") + " " + Planet.valueOf("VENUS").size);
        System.out.println(Enum.valueOf(Planet.class, "EARTH").ordinal());
        System.out.println(Arrays.toString(Planet.class.getEnumConstants()));
        try {
            Planet.valueOf("PLUTO");
        } catch (IllegalArgumentException e) {
            System.out.println("no PLUTO");
        }

        Class<?> c = Square.class;
        Field[] fields = c.getFields();
        String[] names = new String[fields.length];
        for (int i = 0; i < fields.length; i++) {
            names[i] = fields[i].getType().getName() + " " + fields[i].getName();
        }
        System.out.println("fields " + sorted(names));
        Field[] declared = c.getDeclaredFields();
        names = new String[declared.length];
        for (int i = 0; i < declared.length; i++) {
            names[i] = Modifier.toString(declared[i].getModifiers()) + " " + declared[i].getName();
        }
        System.out.println("declared " + sorted(names));
        System.out.println("same array " + (c.getDeclaredFields() == declared));

        Method[] methods = c.getMethods();
        names = new String[methods.length];
        for (int i = 0; i < methods.length; i++) {
            names[i] = methods[i].getName() + "/" + methods[i].getParameterTypes().length;
        }
        System.out.println("methods " + sorted(names));
        Method[] own = c.getDeclaredMethods();
        names = new String[own.length];
        for (int i = 0; i < own.length; i++) {
            names[i] = own[i].toString();
        }
        System.out.println("own " + sorted(names));

        Square sq = new Square(3.0);
        Field side = c.getField("side");
        System.out.println("side " + milli(((Double) side.get(sq)).doubleValue()) + " " + milli(side.getDouble(sq)));
        side.set(sq, Integer.valueOf(4));
        System.out.println("side now " + milli(sq.side));
        side.setFloat(sq, 2.5f);
        System.out.println("side float " + milli(sq.side));
        Field stamp = c.getField("stamp");
        System.out.println("stamp as float " + (long) stamp.getFloat(sq));
        Field unit = c.getField("unit");
        unit.set(null, "mm");
        System.out.println("unit " + Square.unit + " " + unit.get(null));
        System.out.println("SIDES " + c.getField("SIDES").getInt(null));
        System.out.println("id " + c.getField("id").getLong(sq));
        try {
            stamp.getInt(sq);
        } catch (IllegalArgumentException e) {
            System.out.println("getInt on long refused");
        }
        try {
            c.getField("mark");
        } catch (NoSuchFieldException e) {
            System.out.println("no public mark");
        }
        Field mark = c.getDeclaredField("mark");
        mark.setAccessible(true);
        System.out.println("mark " + mark.getChar(sq) + " " + mark.getInt(sq));

        Method scale = c.getMethod("scale", int.class, long.class);
        Object r = scale.invoke(sq, 10, 7L);
        System.out.println("scale " + r + " " + r.getClass().getName());
        System.out.println("describe " + Base.class.getMethod("describe").invoke(sq));
        System.out.println("twice " + c.getMethod("twice", int.class).invoke(null, 21));
        System.out.println("area " + milli(((Double) c.getMethod("area").invoke(sq)).doubleValue()));
        try {
            c.getMethod("explode", String.class).invoke(sq, "bang");
        } catch (InvocationTargetException e) {
            System.out.println("target " + e.getTargetException());
        }
        try {
            scale.invoke(sq, "x", 1L);
        } catch (IllegalArgumentException e) {
            System.out.println("bad argument refused");
        }
        try {
            c.getMethod("scale", long.class, int.class);
        } catch (NoSuchMethodException e) {
            System.out.println("no such method");
        }

        Constructor<Square> ctor = Square.class.getConstructor(double.class);
        Square made = ctor.newInstance(new Object[] {5.0});
        System.out.println(ctor + " / " + c.getField("stamp") + " / " + scale);
        System.out.println("made " + milli(made.side) + " constructors " + c.getConstructors().length);
        System.out.println("default " + milli(((Square) c.newInstance()).side));

        int[] ints = (int[]) Array.newInstance(int.class, 3);
        Array.setInt(ints, 0, 7);
        Array.set(ints, 1, Integer.valueOf(8));
        Array.setShort(ints, 2, (short) 9);
        System.out.println("ints " + Arrays.toString(ints) + " length " + Array.getLength(ints));
        System.out.println("get " + Array.get(ints, 1) + " getLong " + Array.getLong(ints, 2));
        char[] chars = {'A'};
        System.out.println("char as int " + Array.getInt(chars, 0));
        try {
            Array.getShort(chars, 0);
        } catch (IllegalArgumentException e) {
            System.out.println("getShort on char[] refused");
        }
        String[][] grid = (String[][]) Array.newInstance(String.class, 2, 3);
        System.out.println("grid " + grid.length + "x" + grid[1].length + " " + grid.getClass().getName());
        try {
            Array.get(ints, 3);
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("index refused");
        }
    }
}
