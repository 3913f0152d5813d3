package quick;

// Replaced after compilation by a version without the field and the method, so that the
// callers' references no longer resolve.
public class Evolving {
    public static int gone = 1;

    public static int vanished() { return 2; }
}
