/** The smallest useful program: what it costs is the VM's start-up and shut-down. */
public class HelloWorld {
    public static void main(String[] args) {
        System.out.println("Hello, World!");
    }
}
