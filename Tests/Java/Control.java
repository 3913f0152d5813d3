// Control flow and calls: both switch forms, the run-time checks the VM raises (array
// bounds, null, division by zero, casts, negative sizes), virtual, interface, super and
// static calls, recursion, exceptions crossing frames with finally blocks, synchronized
// methods and blocks, and recursion deep enough to end in StackOverflowError.
public class Control {
    interface Shape {
        int area();
    }

    static class Rect implements Shape {
        int w, h;

        Rect(int w, int h) {
            this.w = w;
            this.h = h;
        }

        public int area() {
            return w * h;
        }

        String name() {
            return "rect";
        }
    }

    static class Square extends Rect {
        Square(int s) {
            super(s, s);
        }

        String name() {
            return "square of " + super.name();
        }
    }

    static String dense(int k) {
        switch (k) {
            case 0: return "zero";
            case 1: return "one";
            case 2: return "two";
            case 3: return "three";
            case 4: return "four";
            default: return "many";
        }
    }

    static String sparse(int k) {
        switch (k) {
            case -1000000: return "minus a million";
            case -1: return "minus one";
            case 17: return "seventeen";
            case 1 << 30: return "2^30";
            case Integer.MAX_VALUE: return "max";
            default: return "other";
        }
    }

    static int fib(int n) {
        return n < 2 ? n : fib(n - 1) + fib(n - 2);
    }

    static int depth;

    static void dive() {
        depth++;
        dive();
    }

    static int counter;

    static synchronized void bump() {
        counter++;
    }

    static String thrower(int level) {
        try {
            if (level == 0) throw new IllegalStateException("bottom");
            return thrower(level - 1);
        } finally {
            System.out.println("finally at level " + level);
        }
    }

    static int finallyOverrides() {
        int x = 1;
        try {
            return x;
        } finally {
            x = 2;
            System.out.println("finally sees x = " + x);
        }
    }

    static String check(Runnable r) {
        try {
            r.run();
            return "no exception";
        } catch (RuntimeException e) {
            return e.getClass().getName();
        }
    }

    static int[] array = new int[3];
    static Object nothing;
    static int zero;

    public static void main(String[] args) {
        for (int k = -1; k <= 5; k++) System.out.println("dense " + k + ": " + dense(k));
        int[] keys = {-1000000, -1, 0, 17, 1 << 30, Integer.MAX_VALUE, Integer.MIN_VALUE};
        for (int i = 0; i < keys.length; i++) System.out.println("sparse " + keys[i] + ": " + sparse(keys[i]));

        System.out.println("index -1: " + check(new Runnable() { public void run() { array[-1] = 1; } }));
        System.out.println("index 3: " + check(new Runnable() { public void run() { zero = array[3]; } }));
        System.out.println("null field: " + check(new Runnable() { public void run() { nothing.hashCode(); } }));
        System.out.println("null array: " + check(new Runnable() { public void run() { int[] a = null; zero = a.length; } }));
        System.out.println("cast: " + check(new Runnable() { public void run() { Object o = "s"; zero = ((Integer) o).intValue(); } }));
        System.out.println("negative size: " + check(new Runnable() { public void run() { array = new int[zero - 1]; } }));
        System.out.println("store: " + check(new Runnable() { public void run() { Object[] a = new String[1]; a[0] = new Object(); } }));
        try {
            System.out.println(10 / zero);
        } catch (ArithmeticException e) {
            System.out.println("divide: " + e.getMessage());
        }
        try {
            System.out.println(10L % (long) zero);
        } catch (ArithmeticException e) {
            System.out.println("remainder: " + e.getMessage());
        }

        Shape[] shapes = {new Rect(2, 3), new Square(4)};
        for (int i = 0; i < shapes.length; i++) {
            Rect r = (Rect) shapes[i];
            System.out.println(r.name() + " area " + shapes[i].area() + " instanceof Square " + (shapes[i] instanceof Square));
        }
        System.out.println("fib(20) = " + fib(20));

        try {
            thrower(3);
        } catch (IllegalStateException e) {
            System.out.println("caught " + e.getMessage());
        }
        System.out.println("returned " + finallyOverrides());

        Object lock = new Object();
        for (int i = 0; i < 1000; i++) {
            synchronized (lock) {
                synchronized (lock) {
                    bump();
                }
            }
        }
        System.out.println("counter " + counter);

        try {
            dive();
        } catch (StackOverflowError e) {
            System.out.println("stack overflow caught, deep enough: " + (depth > 1000));
        }
        depth = 0;
        try {
            dive();
        } catch (StackOverflowError e) {
            System.out.println("second overflow caught too: " + (depth > 1000));
        }
    }
}
