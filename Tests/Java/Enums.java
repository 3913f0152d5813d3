/** Enum types, compared with the host JDK. */
public class Enums {
    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    enum Color { RED, GREEN, BLUE }

    enum Planet {
        MERCURY(3.303e+23, 2.4397e6),
        EARTH(5.976e+24, 6.37814e6),
        JUPITER(1.9e+27, 7.1492e7);

        private final double mass;
        private final double radius;
        static int created;

        Planet(double mass, double radius) {
            this.mass = mass;
            this.radius = radius;
        }

        double surfaceGravity() {
            return 6.67300E-11 * mass / (radius * radius);
        }

        static {
            created = values().length;
        }
    }

    enum Operation {
        PLUS("+") {
            int apply(int a, int b) { return a + b; }
        },
        MINUS("-") {
            int apply(int a, int b) { return a - b; }
        },
        TIMES("*") {
            int apply(int a, int b) { return a * b; }

            public String toString() { return "times!"; }
        };

        final String symbol;

        Operation(String symbol) {
            this.symbol = symbol;
        }

        abstract int apply(int a, int b);
    }

    interface Shape {
        double area(double size);
    }

    enum Polygon implements Shape {
        SQUARE {
            public double area(double size) { return size * size; }
        },
        TRIANGLE {
            public double area(double size) { return size * size / 2; }
        }
    }

    enum Single {
        ONLY;

        int counter;

        int next() {
            return ++counter;
        }
    }

    enum Empty { }

    static String describe(Color c) {
        switch (c) {
            case RED:
                return "warm";
            case BLUE:
                return "cold";
            default:
                return "neutral";
        }
    }

    static int fallThrough(Operation op) {
        int n = 0;
        switch (op) {
            case PLUS:
                n += 1;
            case MINUS:
                n += 10;
                break;
            case TIMES:
                n += 100;
        }
        return n;
    }

    static void basics() {
        Color[] all = Color.values();
        StringBuilder b = new StringBuilder();
        for (Color c : all) {
            b.append(c.name()).append('=').append(c.ordinal()).append(' ');
        }
        show("values", b);
        show("values is a copy", all != Color.values());
        all[0] = null;
        show("values after change of copy", Color.values()[0]);
        show("valueOf", Color.valueOf("GREEN") + " " + (Color.valueOf("GREEN") == Color.GREEN));
        show("Enum.valueOf", Enum.valueOf(Color.class, "BLUE"));
        try {
            Color.valueOf("PURPLE");
            show("valueOf missing", "no exception");
        } catch (IllegalArgumentException e) {
            show("valueOf missing", e.getClass().getName() + ": " + e.getMessage());
        }
        try {
            Color.valueOf("red");
            show("valueOf lower case", "no exception");
        } catch (IllegalArgumentException e) {
            show("valueOf lower case", e.getClass().getName() + ": " + e.getMessage());
        }
        try {
            Color.valueOf(null);
            show("valueOf null", "no exception");
        } catch (NullPointerException e) {
            show("valueOf null", "NullPointerException");
        }
        show("compareTo", Color.RED.compareTo(Color.BLUE) + " " + Color.BLUE.compareTo(Color.RED) + " "
                + Color.GREEN.compareTo(Color.GREEN));
        show("equals", Color.RED.equals(Color.RED) + " " + Color.RED.equals(Color.GREEN) + " " + Color.RED.equals("RED"));
        show("hashCode stable", Color.RED.hashCode() == Color.RED.hashCode());
        show("toString", Color.BLUE.toString() + " " + String.valueOf(Color.GREEN) + " " + Color.RED);
        show("getDeclaringClass", Color.RED.getDeclaringClass().getName());
        show("class", Color.RED.getClass().getName() + " " + Color.class.isEnum() + " " + Color.class.getSuperclass().getName());
        show("instanceof", (Color.RED instanceof Comparable) + " " + (Color.RED instanceof Enum));
        show("Empty values", Empty.values().length);
    }

    static void switches() {
        for (Color c : Color.values()) {
            show("switch " + c, describe(c));
        }
        for (Operation op : Operation.values()) {
            show("fall through " + op.name(), fallThrough(op));
        }
    }

    static void fieldsAndBodies() {
        for (Planet p : Planet.values()) {
            double g = p.surfaceGravity();
            show("planet " + p, (long) (g * 1000) + " mass " + p.mass);
        }
        show("static init saw values", Planet.created);
        for (Operation op : Operation.values()) {
            show("operation " + op.name(), op + " " + op.symbol + " " + op.apply(7, 3) + " "
                    + op.getDeclaringClass().getName() + " " + (op.getClass() != Operation.class) + " "
                    + op.getClass().getSuperclass().getName());
        }
        show("valueOf with body", Operation.valueOf("TIMES").apply(6, 7));
        show("compare with bodies", Operation.PLUS.compareTo(Operation.TIMES));
        for (Polygon p : Polygon.values()) {
            Shape s = p;
            show("shape " + p, s.area(4));
        }
        show("singleton", Single.ONLY.next() + " " + Single.ONLY.next() + " " + Single.valueOf("ONLY").next());
    }

    static void asKeys() {
        java.util.TreeMap<Color, String> map = new java.util.TreeMap<Color, String>();
        map.put(Color.BLUE, "b");
        map.put(Color.RED, "r");
        map.put(Color.GREEN, "g");
        show("tree map ordered by ordinal", map);
        java.util.ArrayList<Operation> list = new java.util.ArrayList<Operation>();
        list.add(Operation.TIMES);
        list.add(Operation.PLUS);
        show("list", list + " " + list.contains(Operation.PLUS) + " " + list.indexOf(Operation.TIMES));
        int[] counts = new int[Color.values().length];
        Color[] seq = {Color.RED, Color.BLUE, Color.RED, Color.GREEN, Color.RED};
        for (Color c : seq) {
            counts[c.ordinal()]++;
        }
        show("counts by ordinal", counts[0] + " " + counts[1] + " " + counts[2]);
    }

    public static void main(String[] args) {
        basics();
        switches();
        fieldsAndBodies();
        asKeys();
    }
}
