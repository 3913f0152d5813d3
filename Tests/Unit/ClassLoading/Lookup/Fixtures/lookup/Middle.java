package lookup;

// Hides Base's instance field with a static one of the same name.
public class Middle extends Base {
    public static int count;

    public void greet() {}
}
