package lookup;

public class Bottom extends Middle {
    public void greet() {
        super.greet();
    }

    public static Base make() {
        return new Base(5);
    }
}
