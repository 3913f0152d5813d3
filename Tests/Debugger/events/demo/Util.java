package demo;

public class Util {
    static int total;

    static void work(int n) {
        total += n;
    }
}
