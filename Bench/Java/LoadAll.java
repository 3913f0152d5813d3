import java.io.BufferedReader;
import java.io.FileReader;
import java.io.IOException;

// Loads and links every class named in a file (one binary name a line) through the boot
// class loader, so that a VM verifying its boot classes verifies each; prints how many
// it loaded, how many it could not, and the time taken in milliseconds.
//   LoadAll LIST
public class LoadAll {
    public static void main(String[] args) throws IOException {
        BufferedReader in = new BufferedReader(new FileReader(args[0]));
        int loaded = 0;
        int missed = 0;
        long start = System.nanoTime();
        for (String name; (name = in.readLine()) != null;) {
            try {
                // Initialising links (and so verifies) the class; its static initialiser
                // runs too, alike on both VMs.
                Class.forName(name, true, null);
                loaded++;
            } catch (Throwable t) {
                missed++;
            }
        }
        long millis = (System.nanoTime() - start) / 1000000;
        in.close();
        System.out.println("loaded " + loaded + " missed " + missed + " ms " + millis);
    }
}
