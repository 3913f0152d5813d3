/** The order of static and instance initialisation, compared with the host JDK. */
public class Initialisers {
    static StringBuilder log = new StringBuilder();

    static int note(String what) {
        System.out.println(what);
        return what.length();
    }

    static class Base {
        static int baseStatic = note("Base static field");
        int baseField = note("Base instance field");

        static {
            note("Base static block");
        }

        {
            note("Base instance block");
        }

        Base() {
            this("default");
            note("Base() after this(...)");
        }

        Base(String name) {
            note("Base(String) " + name);
            describe();
        }

        void describe() {
            note("Base.describe");
        }
    }

    static class Derived extends Base {
        static int derivedStatic = note("Derived static field");
        int derivedField = note("Derived instance field");
        String label = "set by field";

        static {
            note("Derived static block");
        }

        {
            note("Derived instance block, label=" + label);
        }

        Derived() {
            super();
            note("Derived() derivedField=" + derivedField);
        }

        Derived(int n) {
            this("n" + n);
            note("Derived(int) " + n);
        }

        Derived(String s) {
            super(s);
            note("Derived(String) " + s);
        }

        void describe() {
            // Runs from the Base constructor before Derived's fields are set.
            note("Derived.describe label=" + label + " derivedField=" + derivedField);
        }
    }

    static class Constants {
        static final int COMPILE_TIME = 7;
        static final String TEXT = "constant";
        static final Integer BOXED = Integer.valueOf(note("Constants BOXED"));

        static {
            note("Constants static block");
        }
    }

    static class Counter {
        static int a = next("a");
        static int b;
        static int c = next("c");

        static {
            b = next("b in block");
        }

        static int next(String who) {
            int v = a + b + c + 1;
            note("Counter." + who + " sees a=" + a + " b=" + b + " c=" + c);
            return v;
        }
    }

    interface Marker {
        int VALUE = note("Marker field");
    }

    static class Implementor implements Marker {
        static {
            note("Implementor static block");
        }
    }

    static class Parent {
        static {
            note("Parent static block");
        }

        static int parentValue = 5;
    }

    static class Child extends Parent {
        static {
            note("Child static block");
        }
    }

    static class Recursive {
        static Recursive INSTANCE = new Recursive();
        static int seen = 10;
        int seenAtConstruction;

        Recursive() {
            seenAtConstruction = seen;
            note("Recursive() sees seen=" + seen);
        }
    }

    static class Multi {
        int x = 1;
        int y;

        {
            y = x * 10;
        }

        int z = y + 5;

        Multi() {
            note("Multi x=" + x + " y=" + y + " z=" + z);
        }

        Multi(int extra) {
            this();
            z += extra;
            note("Multi(int) z=" + z);
        }
    }

    static class Holder {
        static {
            note("Holder static block");
        }

        static void touch() {
            note("Holder.touch");
        }
    }

    static class Lazy {
        static {
            note("Lazy static block");
        }
    }

    static class Eager {
        static {
            note("Eager static block");
        }
    }

    static class Once {
        static int runs;

        static {
            runs++;
            note("Once static block, run " + runs);
        }

        static int value() {
            return runs;
        }
    }

    static class WithFinals {
        final int a;
        final String b;

        {
            a = 11;
        }

        WithFinals(boolean flag) {
            b = flag ? "yes" : "no";
        }

        WithFinals() {
            this(true);
        }
    }

    static void reflection() throws Exception {
        note("--- forName without initialising");
        Class<?> lazy = Class.forName("Initialisers$Lazy", false, Initialisers.class.getClassLoader());
        note("loaded " + lazy.getName());
        note("--- newInstance initialises");
        lazy.newInstance();
        note("--- forName initialises");
        Class.forName("Initialisers$Eager");
        Class.forName("Initialisers$Eager");
        note("--- initialiser runs once");
        note("Once values " + Once.value() + " " + Once.value() + " " + Once.runs);
        WithFinals w = new WithFinals();
        note("finals " + w.a + " " + w.b + " " + new WithFinals(false).b);
    }

    public static void main(String[] args) throws Exception {
        note("main starts");
        note("--- first Derived");
        new Derived();
        note("--- second Derived (int)");
        new Derived(3);
        note("--- compile-time constants do not initialise");
        note("constant " + Constants.COMPILE_TIME + " " + Constants.TEXT);
        note("--- boxed constant does");
        note("boxed " + Constants.BOXED);
        note("--- static order");
        note("Counter values " + Counter.a + " " + Counter.b + " " + Counter.c);
        note("--- interface field not initialised by implementor");
        new Implementor();
        note("Marker value " + Marker.VALUE);
        note("--- subclass initialises its superclass first");
        new Child();
        note("Child.parentValue " + Child.parentValue);
        note("--- recursive instance in static init");
        note("INSTANCE saw " + Recursive.INSTANCE.seenAtConstruction + ", now " + Recursive.seen);
        note("--- instance field and block order");
        new Multi(100);
        note("--- array of a class does not initialise it");
        Holder[] holders = new Holder[3];
        note("array length " + holders.length);
        Holder.touch();
        note("--- class literal does not initialise");
        Class<?> c = Base.class;
        note("literal " + c.getName());
        reflection();
        note("main ends");
    }
}
