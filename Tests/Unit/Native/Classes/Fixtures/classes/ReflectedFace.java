package classes;

/** An interface whose constant a class inherits as a public field. */
public interface ReflectedFace {
    int CONSTANT = 42;

    String name();
}
