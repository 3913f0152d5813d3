import java.util.ArrayList;
import java.util.List;

// Method and field selection across class hierarchies: overriding and super calls,
// overload resolution at compile time against dispatch at run time, abstract classes,
// interfaces implemented several ways, instanceof and casts, static methods and hidden
// fields, and every kind of nested class with the variables it captures.
public class Inheritance {
    interface Shape {
        double AREA_UNIT = 1.0;

        double area();

        String name();
    }

    interface Scalable {
        Shape scaled(int factor);
    }

    interface Named {
        String name();
    }

    abstract static class Base implements Shape, Named {
        static int made;
        protected final int id;

        Base() {
            id = ++made;
            describeAtConstruction();
        }

        // Called from the constructor: runs the subclass's override before its fields are set.
        void describeAtConstruction() {
            // Compilers number anonymous classes differently: print only that it is one.
            String name = getClass().getName();
            int dollar = name.lastIndexOf('$');
            if (dollar >= 0 && Character.isDigit(name.charAt(dollar + 1))) {
                name = name.substring(0, dollar + 1) + "<anonymous>";
            }
            System.out.println("  constructing " + name);
        }

        public String name() {
            return "base#" + id;
        }

        public String toString() {
            return name() + " area " + (long) area();
        }
    }

    static class Rect extends Base implements Scalable {
        final int w;
        final int h;

        Rect(int w, int h) {
            this.w = w;
            this.h = h;
        }

        public double area() {
            return w * h;
        }

        public String name() {
            return "rect " + w + "x" + h + " (" + super.name() + ")";
        }

        public Shape scaled(int factor) {
            return new Rect(w * factor, h * factor);
        }
    }

    static final class Square extends Rect {
        String label = "set";

        Square(int side) {
            super(side, side);
        }

        void describeAtConstruction() {
            System.out.println("  constructing a square, label " + label + ", w " + w);
        }

        public String name() {
            return "square/" + super.name();
        }

        public Square scaled(int factor) {
            return new Square(w * factor);
        }
    }

    static class Circle extends Base {
        final int r;

        Circle(int r) {
            this.r = r;
        }

        public double area() {
            return 3 * r * r;
        }
    }

    static void inheritance() {
        List<Shape> shapes = new ArrayList<Shape>();
        shapes.add(new Rect(2, 3));
        shapes.add(new Square(4));
        shapes.add(new Circle(5));
        shapes.add(new Shape() {
            public double area() {
                return 1;
            }

            public String name() {
                return "anonymous unit";
            }
        });
        double total = 0;
        for (Shape s : shapes) {
            total += s.area();
            System.out.println(s.name() + " -> " + s.area() * Shape.AREA_UNIT);
        }
        System.out.println("total " + total + ", made " + Base.made);
        for (Shape s : shapes) {
            StringBuilder kinds = new StringBuilder();
            kinds.append(s instanceof Base ? "Base " : "");
            kinds.append(s instanceof Rect ? "Rect " : "");
            kinds.append(s instanceof Square ? "Square " : "");
            kinds.append(s instanceof Scalable ? "Scalable " : "");
            kinds.append(s instanceof Named ? "Named " : "");
            System.out.println(s.name() + ": " + kinds.toString().trim());
            if (s instanceof Scalable) {
                Shape bigger = ((Scalable) s).scaled(2);
                System.out.println("  scaled " + bigger);
            }
        }
        Object o = shapes.get(2);
        try {
            Rect r = (Rect) o;
            System.out.println("cast circle to Rect " + r);
        } catch (ClassCastException e) {
            System.out.println("cast circle to Rect: ClassCastException");
        }
        try {
            Scalable sc = (Scalable) o;
            System.out.println("cast circle to Scalable " + sc);
        } catch (ClassCastException e) {
            System.out.println("cast circle to Scalable: ClassCastException");
        }
        Named n = (Named) shapes.get(1);
        System.out.println("through Named: " + n.name());
        Object nothing = null;
        System.out.println("null cast " + (Rect) nothing + ", instanceof " + (nothing instanceof Object));
    }

    // Overload resolution picks by static types; the override by the run-time class.
    static class Printer {
        String print(Object o) {
            return "Printer.Object";
        }

        String print(String s) {
            return "Printer.String";
        }

        String print(Integer i) {
            return "Printer.Integer";
        }

        String print(long l) {
            return "Printer.long";
        }

        String print(double d) {
            return "Printer.double";
        }

        String print(int... many) {
            return "Printer.varargs" + many.length;
        }
    }

    static class LoudPrinter extends Printer {
        String print(Object o) {
            return "Loud.Object";
        }

        String print(long l) {
            return "Loud.long";
        }

        String print(char c) {
            return "Loud.char";
        }
    }

    static void overloading() {
        Printer p = new LoudPrinter();
        LoudPrinter lp = (LoudPrinter) p;
        Object asObject = "text";
        byte b = 1;
        short s = 2;
        char c = 'c';
        int i = 3;
        float f = 4f;
        System.out.println("p.print(\"text\") " + p.print("text"));
        System.out.println("p.print(asObject) " + p.print(asObject));
        System.out.println("p.print(Integer) " + p.print(Integer.valueOf(5)));
        System.out.println("p.print(int) " + p.print(i));
        System.out.println("p.print(byte) " + p.print(b));
        System.out.println("p.print(short) " + p.print(s));
        System.out.println("p.print(char) " + p.print(c));
        System.out.println("lp.print(char) " + lp.print(c));
        System.out.println("p.print(float) " + p.print(f));
        System.out.println("p.print(null String) " + p.print((String) null));
        System.out.println("p.print() " + p.print());
        System.out.println("p.print(1,2) " + p.print(1, 2));
        System.out.println("p.print(new int[3]) " + p.print(new int[3]));
        System.out.println("p.print(list) " + p.print(new ArrayList<String>()));
    }

    // Static methods and fields are chosen by the static type; instance fields too.
    static class Parent {
        static String kind() {
            return "Parent.kind";
        }

        String field = "Parent.field";
        static String shared = "Parent.shared";

        String who() {
            return "Parent.who sees " + field;
        }

        String callKind() {
            return kind();
        }
    }

    static class Child extends Parent {
        static String kind() {
            return "Child.kind";
        }

        String field = "Child.field";
        static String shared = "Child.shared";

        String who() {
            return "Child.who sees " + field + " and " + super.field + "; super.who: " + super.who();
        }
    }

    static void hiding() {
        Parent p = new Child();
        Child c = (Child) p;
        System.out.println("p.field " + p.field + ", c.field " + c.field + ", ((Parent) c).field "
                + ((Parent) c).field);
        System.out.println("Parent.kind() " + Parent.kind() + ", Child.kind() " + Child.kind() + ", p.callKind() "
                + p.callKind());
        System.out.println("shared " + Parent.shared + " " + Child.shared);
        System.out.println(p.who());
        c.field = "changed";
        ((Parent) c).field = "parent changed";
        System.out.println(p.who());
    }

    // Nested classes of every kind and what they capture.
    private int counter = 100;
    private static int staticCounter = 1;

    class Inner {
        int value = counter + 1;

        int bump() {
            return ++counter;
        }

        class Deeper {
            int sum() {
                return value + counter;
            }
        }
    }

    static class Nested {
        int read() {
            return staticCounter * 7;
        }
    }

    interface Counter {
        int next();
    }

    Counter makeCounter(final int start, final String prefix) {
        final int[] box = {start};
        class Local implements Counter {
            int calls;

            public int next() {
                calls++;
                counter++;
                return box[0]++ + prefix.length() * 1000 + calls * 0;
            }
        }
        return new Local();
    }

    static void nested() {
        Inheritance outer = new Inheritance();
        Inheritance.Inner inner = outer.new Inner();
        System.out.println("inner value " + inner.value + ", bump " + inner.bump() + ", outer " + outer.counter);
        Inheritance.Inner.Deeper deeper = inner.new Deeper();
        System.out.println("deeper sum " + deeper.sum());
        Inheritance other = new Inheritance();
        other.counter = 5;
        Inner second = other.new Inner();
        System.out.println("second inner " + second.value + " " + second.bump() + " first outer still "
                + outer.counter);
        System.out.println("static nested " + new Nested().read());
        staticCounter = 3;
        System.out.println("static nested after change " + new Nested().read());

        Counter a = outer.makeCounter(10, "ab");
        Counter b = outer.makeCounter(50, "");
        System.out.println("local classes " + a.next() + " " + a.next() + " " + b.next() + " " + a.next()
                + ", outer counter " + outer.counter);

        final List<String> log = new ArrayList<String>();
        final String tag = "tag";
        Runnable[] tasks = new Runnable[3];
        for (int k = 0; k < tasks.length; k++) {
            final int captured = k * k;
            tasks[k] = new Runnable() {
                int runs;

                public void run() {
                    runs++;
                    log.add(tag + captured + "/" + runs);
                }
            };
        }
        for (Runnable task : tasks) {
            task.run();
        }
        tasks[1].run();
        System.out.println("anonymous runs " + log);

        Base anonymousSub = new Circle(2) {
            public String name() {
                return "anonymous circle from " + super.name().substring(0, 4);
            }
        };
        System.out.println(anonymousSub.name() + ", area " + anonymousSub.area() + ", superclass "
                + anonymousSub.getClass().getSuperclass().getName());
        System.out.println("names " + Inner.class.getName() + " " + Nested.class.getName() + " "
                + Inner.Deeper.class.getName());
    }

    // Interfaces extending interfaces; a method reachable through two paths.
    interface Source {
        int value();
    }

    interface DoubledSource extends Source {
        int doubled();
    }

    interface Labelled {
        int value();

        String label();
    }

    static class Both implements DoubledSource, Labelled {
        public int value() {
            return 21;
        }

        public int doubled() {
            return value() * 2;
        }

        public String label() {
            return "both";
        }
    }

    abstract static class Partial implements DoubledSource {
        public int doubled() {
            return value() + value();
        }
    }

    static class Completed extends Partial {
        public int value() {
            return 4;
        }
    }

    static void interfaces() {
        Both both = new Both();
        Source s = both;
        DoubledSource d = both;
        Labelled l = both;
        System.out.println("through Source " + s.value() + ", DoubledSource " + d.doubled() + ", Labelled "
                + l.value() + " " + l.label());
        Partial p = new Completed();
        System.out.println("abstract class finishing an interface " + p.doubled() + " " + ((Source) p).value());
        System.out.println("interfaces of Both " + Both.class.getInterfaces().length + ", is Source "
                + Source.class.isAssignableFrom(Both.class) + ", is Labelled " + (p instanceof Labelled));
        Comparable<String> cmp = "abc";
        CharSequence cs = "abcdef";
        System.out.println("String as interfaces " + cmp.compareTo("abd") + " " + cs.length() + " "
                + cs.subSequence(1, 3));
    }

    // An interface method implemented by a superclass that does not know the interface, an
    // abstract class calling an interface method it does not declare, private methods that
    // an override of the same name must not reach, a super call that skips a level, and
    // bridge methods for covariant and generic overrides.
    static class Provider {
        public int value() {
            return 77;
        }
    }

    static class Borrowed extends Provider implements Source {
    }

    abstract static class Undeclared implements Source {
        int twice() {
            return value() * 2;
        }
    }

    static class Declared extends Undeclared {
        public int value() {
            return 8;
        }
    }

    static class A {
        private String secret() {
            return "A.secret";
        }

        String m() {
            return "A.m";
        }

        String callSecret() {
            return secret();
        }

        A self() {
            return this;
        }
    }

    static class B extends A {
    }

    static class C extends B {
        String secret() {
            return "C.secret";
        }

        String m() {
            return "C.m after " + super.m();
        }

        C self() {
            return this;
        }
    }

    static class Version implements Comparable<Version> {
        final int major;
        final int minor;

        Version(int major, int minor) {
            this.major = major;
            this.minor = minor;
        }

        public int compareTo(Version other) {
            return major != other.major ? major - other.major : minor - other.minor;
        }

        public String toString() {
            return major + "." + minor;
        }
    }

    static void selection() {
        Source borrowed = new Borrowed();
        System.out.println("interface method from the superclass " + borrowed.value());
        Undeclared u = new Declared();
        System.out.println("abstract class calls an undeclared interface method " + u.twice() + " " + u.value());
        A a = new C();
        System.out.println("private stays private: " + a.callSecret() + ", m: " + a.m() + ", self: "
                + a.self().getClass().getName());
        C c = (C) a;
        System.out.println("covariant self " + c.self().secret());
        List<Version> versions = new ArrayList<Version>();
        versions.add(new Version(1, 10));
        versions.add(new Version(1, 2));
        versions.add(new Version(0, 9));
        java.util.Collections.sort(versions);
        Comparable<Object> raw = (Comparable<Object>) (Comparable<?>) versions.get(0);
        System.out.println("sorted through the bridge " + versions + ", raw compare " + raw.compareTo(versions.get(2)));
        try {
            raw.compareTo("not a version");
        } catch (ClassCastException e) {
            System.out.println("bridge casts its argument: ClassCastException");
        }
        Scalable sq = new Square(2);
        System.out.println("covariant through the interface " + sq.scaled(3).name());
    }

    // Casts and dispatch with arrays and Object methods.
    static void objectMethods() {
        Object[] things = {new Rect(1, 1), "str", Integer.valueOf(7), new int[0], new Both()};
        for (Object t : things) {
            String kind = t instanceof Shape ? "Shape" : t instanceof Comparable ? "Comparable"
                    : t instanceof int[] ? "int[]" : "other";
            System.out.println(t.getClass().getName() + " is " + kind);
        }
        Object eq1 = new Square(3);
        Object eq2 = new Square(3);
        System.out.println("equals by identity " + eq1.equals(eq2) + " " + eq1.equals(eq1));
    }

    public static void main(String[] args) {
        inheritance();
        overloading();
        hiding();
        nested();
        interfaces();
        selection();
        objectMethods();
        System.out.println("done");
    }
}
