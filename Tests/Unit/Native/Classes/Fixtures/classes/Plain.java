package classes;

/** A class newInstance can make: its constructor leaves a mark. */
public class Plain {
    public int value;

    public Plain() {
        value = 42;
    }
}
