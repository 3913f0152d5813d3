import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.ServiceConfigurationError;
import java.util.ServiceLoader;

// ServiceLoader over provider-configuration files on the class path (ServiceLoading.resources/
// is copied beside the classes): comments, blank lines and repeated names, providers made
// once and kept until reload, a service without a file, and each kind of broken entry.
public class ServiceLoading {
    public interface Greeter {
        String greet(String who);
    }

    public static class English implements Greeter {
        public String greet(String who) {
            return "Hello, " + who;
        }
    }

    public static class French implements Greeter {
        public String greet(String who) {
            return "Bonjour, " + who;
        }
    }

    public interface Unlisted {
    }

    public interface Broken {
    }

    public interface Mismatched {
    }

    public interface Failing {
    }

    public interface BadSyntax {
    }

    public static class Thrower implements Failing {
        public Thrower() {
            throw new IllegalStateException("refused");
        }
    }

    public static class NoDefault implements Failing {
        public NoDefault(int x) {
        }
    }

    static class Hidden implements Failing {
    }

    public static class Fine implements Failing, Broken {
    }

    static String simple(Object o) {
        String n = o.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    static void greeters() {
        ServiceLoader<Greeter> loader = ServiceLoader.load(Greeter.class);
        System.out.println(loader);
        Greeter[] first = new Greeter[2];
        int n = 0;
        for (Greeter g : loader) {
            System.out.println(simple(g) + ": " + g.greet("world"));
            first[n++] = g;
        }
        Iterator<Greeter> again = loader.iterator();
        System.out.println("again: hasNext " + again.hasNext() + again.hasNext() + " same instances "
                + (again.next() == first[0]) + (again.next() == first[1]) + " hasNext " + again.hasNext());
        try {
            again.next();
        } catch (NoSuchElementException e) {
            System.out.println("past the end: " + simple(e));
        }
        try {
            again.remove();
        } catch (UnsupportedOperationException e) {
            System.out.println("remove: " + simple(e));
        }
        loader.reload();
        Iterator<Greeter> fresh = loader.iterator();
        System.out.println("after reload new instances " + (fresh.next() != first[0]) + " "
                + ServiceLoader.load(Greeter.class, ServiceLoading.class.getClassLoader()).iterator().next().greet("loader")
                + " / " + ServiceLoader.loadInstalled(Greeter.class).iterator().hasNext());
        System.out.println("no configuration: " + ServiceLoader.load(Unlisted.class).iterator().hasNext());
    }

    static void broken(Class<?> service) {
        Iterator<?> it = ServiceLoader.load(service).iterator();
        for (int step = 0; step < 6; step++) {
            if (!it.hasNext()) {
                System.out.println(service.getSimpleName() + ": no more");
                return;
            }
            try {
                System.out.println(service.getSimpleName() + ": " + simple(it.next()));
            } catch (ServiceConfigurationError e) {
                String m = e.getMessage();
                // The text names the file by its location for a syntax error; only its end is compared.
                String shown = m.endsWith("Illegal configuration-file syntax") ? m.substring(m.lastIndexOf(": ") + 2) : m;
                System.out.println(service.getSimpleName() + ": " + simple(e) + ": " + shown
                        + (e.getCause() == null ? "" : " (cause " + simple(e.getCause()) + ")"));
            }
        }
    }

    public static void main(String[] args) {
        greeters();
        broken(Broken.class);
        broken(Mismatched.class);
        broken(Failing.class);
        broken(BadSyntax.class);
        try {
            ServiceLoader.load(null);
        } catch (NullPointerException e) {
            System.out.println("load(null): " + simple(e));
        }
    }
}
