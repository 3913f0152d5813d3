package other;

public class Util {
    public static void work(int n) {
        System.out.println("other work " + n);
    }
}
