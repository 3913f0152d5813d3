/**
 * What a use of a static member initialises: a static field or method reached through a
 * subclass initialises the class that declares it, not the subclass; calling an interface
 * method initialises no interface; reading an interface's non-constant field through an
 * implementing class initialises the interface alone.
 */
public class InitialisationTriggers {
    static class Parent {
        static int value = 5;

        static {
            System.out.println("Parent initialised");
        }

        static int twice(int x) {
            return 2 * x;
        }
    }

    static class Child extends Parent {
        static int own = 1;

        static {
            System.out.println("Child initialised");
        }
    }

    interface Shape {
        int SIDES = Integer.parseInt("4");
        Object MARK = InitialisationTriggers.note("Shape initialised");

        void draw();
    }

    static class Square implements Shape {
        public void draw() {
            System.out.println("draw");
        }
    }

    static Object note(String s) {
        System.out.println(s);
        return s;
    }

    public static void main(String[] args) {
        System.out.println("value " + Child.value);
        System.out.println("twice " + Child.twice(3));
        Shape shape = new Square();
        shape.draw();
        System.out.println("sides " + Square.SIDES);
        System.out.println("own " + Child.own);
    }
}
