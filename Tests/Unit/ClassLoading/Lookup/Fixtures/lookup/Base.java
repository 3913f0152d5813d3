package lookup;

// The static twin comes first in declaration order: a search by name alone meets it
// before the instance method of the same name.
public class Base implements Marked {
    public int count;
    public static int total;

    public Base() {}

    public Base(int n) {
        count = n;
    }

    public static void twin(int n) {
        total = n;
    }

    public void twin() {
        count++;
    }

    public void greet() {}

    public final void fixed() {}

    public void mark() {}

    public void tag() {}

    void hidden() {}
}
