package classes;

/** The superclass of Reflected: a public field, an overridden method and a static one. */
public class ReflectedBase {
    public int baseField = 11;

    public String name() {
        return "base";
    }

    public static int baseStatic() {
        return 5;
    }
}
