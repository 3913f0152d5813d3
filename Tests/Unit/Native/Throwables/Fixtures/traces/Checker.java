package traces;

// Asks the SecurityManager natives from Java code.
public class Checker extends SecurityManager {
    public Class<?>[] context() {
        return getClassContext();
    }

    public int depth(String name) {
        return classDepth(name);
    }
}
