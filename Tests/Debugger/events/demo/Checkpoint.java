// The debugger stops the program on entry to reached.
package demo;

public class Checkpoint {
    static void reached(String where) {
        System.out.println("checkpoint " + where);
    }
}
