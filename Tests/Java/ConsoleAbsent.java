// Without a terminal on standard input there is no console.
public class ConsoleAbsent {
    public static void main(String[] args) {
        System.out.println("console: " + (System.console() == null ? "none" : "present"));
        System.out.println("again: " + (System.console() == System.console()));
    }
}
