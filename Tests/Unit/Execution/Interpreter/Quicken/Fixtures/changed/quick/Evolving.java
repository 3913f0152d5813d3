package quick;

public class Evolving {
    public static int kept = 3;
}
