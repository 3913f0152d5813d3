package classes;

/** No constructor without parameters. */
public class NoDefault {
    public NoDefault(int x) {
    }
}
