package corpus;

// Nested, local and anonymous classes, generic signatures and an interface.
public class Outer<T extends Comparable<T>> {
    public interface Visitor<R> {
        int SIZE = 3;
        R visit(Object node) throws Exception;
    }

    private static class Hidden {
        int value;
    }

    protected final class Member {
        T item;
    }

    private T best;

    public <U extends T> T keep(U candidate) {
        if (best == null || candidate.compareTo(best) > 0) best = candidate;
        return best;
    }

    public Visitor<String> visitor() {
        return new Visitor<String>() {
            public String visit(Object node) {
                return node == null ? "none" : "some";
            }
        };
    }

    public int local() {
        class Counter {
            int n;
        }
        Counter c = new Counter();
        c.n = new Hidden().value;
        return c.n;
    }

    protected void finalize() {
        best = null;
    }
}
