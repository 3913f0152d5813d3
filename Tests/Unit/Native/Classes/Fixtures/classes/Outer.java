package classes;

/** Member, inner, local and anonymous classes, for the member-class natives. */
public class Outer {
    public static class PublicNested {
    }

    static class PackageNested {
    }

    class Inner {
    }

    public interface Shape {
    }

    public static Object anonymous() {
        return new Object() {
        };
    }

    public static Object local() {
        class Local {
        }
        return new Local();
    }
}
