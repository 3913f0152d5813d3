import java.io.IOException;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.lang.reflect.UndeclaredThrowableException;
import java.util.ArrayList;
import java.util.List;

/** Dynamic proxies: two interfaces, Object's methods, exceptions, classes shared per loader. */
public class Proxies {
    public interface Greeter {
        String greet(String name);

        int count();
    }

    public interface Calculator {
        long add(long a, int b);

        double scale(double x, float f);

        boolean flip(boolean b);

        char next(char c);

        byte negate(byte b);

        short half(short s);

        int[] pair(int a, int b);

        void note(Object o);

        String greet(String name);
    }

    public interface Risky {
        void read() throws IOException;

        void fail(int kind) throws IOException;
    }

    static final List<String> log = new ArrayList<String>();

    static class Recorder implements InvocationHandler {
        int calls;

        public Object invoke(Object proxy, Method m, Object[] args) throws Throwable {
            calls++;
            StringBuilder b = new StringBuilder(m.getDeclaringClass().getSimpleName()).append('.').append(m.getName());
            b.append(args == null ? " no args" : " " + args.length + " args");
            if (args != null) {
                for (Object a : args) {
                    b.append(' ').append(a == null ? "null" : Proxy.isProxyClass(a.getClass()) ? "a proxy"
                            : a.getClass().getSimpleName() + ":" + a);
                }
            }
            log.add(b.toString());
            String name = m.getName();
            if (name.equals("greet")) return "hello " + args[0];
            if (name.equals("count")) return calls;
            if (name.equals("add")) return (Long) args[0] + (Integer) args[1];
            if (name.equals("scale")) return (Double) args[0] * (Float) args[1];
            if (name.equals("flip")) return !(Boolean) args[0];
            if (name.equals("next")) return (char) ((Character) args[0] + 1);
            if (name.equals("negate")) return (byte) -(Byte) args[0];
            if (name.equals("half")) return (short) ((Short) args[0] / 2);
            if (name.equals("pair")) return new int[] {(Integer) args[0], (Integer) args[1]};
            if (name.equals("note")) return null;
            if (name.equals("hashCode")) return 42;
            if (name.equals("equals")) return proxy == args[0];
            if (name.equals("toString")) return "proxy#" + calls;
            if (name.equals("read")) throw new IOException("disk");
            if (name.equals("fail")) {
                int kind = (Integer) args[0];
                if (kind == 0) throw new IllegalStateException("state");
                if (kind == 1) throw new Exception("checked but undeclared");
                if (kind == 2) throw new AssertionError("error");
                if (kind == 3) throw new java.io.FileNotFoundException("declared subclass");
            }
            return null;
        }
    }

    static void flush() {
        for (String s : log) System.out.println("  handler: " + s);
        log.clear();
    }

    public static void main(String[] args) throws Exception {
        ClassLoader loader = Proxies.class.getClassLoader();
        Recorder h = new Recorder();
        Object p = Proxy.newProxyInstance(loader, new Class<?>[] {Greeter.class, Calculator.class}, h);
        Greeter g = (Greeter) p;
        Calculator c = (Calculator) p;
        System.out.println("greet: " + g.greet("world"));
        flush();
        System.out.println("greet via Calculator: " + c.greet("again"));
        flush();
        System.out.println("count: " + g.count());
        System.out.println("add: " + c.add(1L << 40, 5));
        System.out.println("scale: " + c.scale(2.5, 4.0f));
        System.out.println("flip: " + c.flip(true));
        System.out.println("next: " + c.next('a'));
        System.out.println("negate: " + c.negate((byte) 7));
        System.out.println("half: " + c.half((short) -9));
        int[] pair = c.pair(3, 4);
        System.out.println("pair: " + pair[0] + "," + pair[1]);
        c.note(null);
        flush();

        System.out.println("hashCode: " + p.hashCode());
        System.out.println("equals self: " + p.equals(p) + ", other: " + p.equals("x"));
        System.out.println("toString: " + p);
        flush();

        Class<?> pc = p.getClass();
        System.out.println("isProxyClass: " + Proxy.isProxyClass(pc) + " " + Proxy.isProxyClass(Proxies.class)
                + " " + Proxy.isProxyClass(Runnable.class));
        System.out.println("final: " + java.lang.reflect.Modifier.isFinal(pc.getModifiers()));
        System.out.println("superclass: " + pc.getSuperclass().getName());
        System.out.print("interfaces:");
        for (Class<?> i : pc.getInterfaces()) System.out.print(" " + i.getSimpleName());
        System.out.println();
        System.out.println("handler: " + (Proxy.getInvocationHandler(p) == h));
        System.out.println("same class: "
                + (Proxy.getProxyClass(loader, Greeter.class, Calculator.class) == pc));
        System.out.println("other order differs: "
                + (Proxy.getProxyClass(loader, Calculator.class, Greeter.class) != pc));
        Object q = Proxy.newProxyInstance(loader, new Class<?>[] {Greeter.class, Calculator.class}, h);
        System.out.println("second instance, same class: " + (q.getClass() == pc) + ", distinct: " + (q != p));
        System.out.println("instanceof Proxy: " + (p instanceof Proxy));

        Risky r = (Risky) Proxy.newProxyInstance(loader, new Class<?>[] {Risky.class}, h);
        try {
            r.read();
        } catch (IOException e) {
            System.out.println("declared: " + e);
        }
        for (int kind = 0; kind < 4; kind++) {
            try {
                r.fail(kind);
            } catch (UndeclaredThrowableException e) {
                System.out.println("undeclared: " + e.getClass().getName() + " cause " + e.getCause()
                        + " same " + (e.getUndeclaredThrowable() == e.getCause()));
            } catch (Throwable t) {
                System.out.println("passed on: " + t);
            }
        }
        log.clear();

        InvocationHandler nulls = new InvocationHandler() {
            public Object invoke(Object proxy, Method m, Object[] a) {
                return m.getName().equals("greet") ? (Object) Integer.valueOf(5) : null;
            }
        };
        Object n = Proxy.newProxyInstance(loader, new Class<?>[] {Greeter.class}, nulls);
        try {
            ((Greeter) n).count();
        } catch (NullPointerException e) {
            System.out.println("null for int: NullPointerException");
        }
        try {
            ((Greeter) n).greet("x");
        } catch (ClassCastException e) {
            System.out.println("Integer for String: ClassCastException");
        }

        String[] bad = {"class", "repeated", "null handler", "not a proxy"};
        for (String what : bad) {
            try {
                if (what.equals("class")) Proxy.getProxyClass(loader, String.class);
                if (what.equals("repeated")) Proxy.getProxyClass(loader, Greeter.class, Greeter.class);
                if (what.equals("null handler")) Proxy.newProxyInstance(loader, new Class<?>[] {Greeter.class}, null);
                if (what.equals("not a proxy")) Proxy.getInvocationHandler("text");
                System.out.println(what + ": accepted");
            } catch (IllegalArgumentException e) {
                System.out.println(what + ": IllegalArgumentException");
            } catch (NullPointerException e) {
                System.out.println(what + ": NullPointerException");
            }
        }

        Runnable run = (Runnable) Proxy.newProxyInstance(null, new Class<?>[] {Runnable.class}, h);
        run.run();
        flush();
        Method m = pc.getMethod("greet", String.class);
        System.out.println("reflective call: " + m.invoke(p, "mirror"));
        flush();
    }
}
