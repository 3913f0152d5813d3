import java.io.Console;

// Driven through a pseudo-terminal by console_pty.py: a line read with echo, two passwords
// read without it, and the end of input.
public class ConsoleEcho {
    public static void main(String[] args) {
        Console console = System.console();
        System.out.println("console present: " + (console != null));
        if (console == null) {
            return;
        }
        String name = console.readLine("Name: ");
        char[] password = console.readPassword("Password: ");
        console.printf("name=%s password=%d chars ending %s%n", name, password.length,
                new String(password, password.length - 2, 2));
        char[] again = console.readPassword("%s: ", "Again");
        console.printf("again=%d chars%n", again.length);
        String last = console.readLine("Last: ");
        console.printf("last=%s%n", last);
    }
}
