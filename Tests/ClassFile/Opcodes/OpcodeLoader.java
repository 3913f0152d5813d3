import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

// Loads each named class and prints one line for it: "Name: loaded", or the class and
// message of what loading threw.
//   OpcodeLoader path Name...          through the class path (a directory or a JAR)
//   OpcodeLoader bytes DIR Name...     defined from DIR/Name.class by a user class loader
public class OpcodeLoader extends ClassLoader {
    public static void main(String[] args) throws IOException {
        boolean fromBytes = args[0].equals("bytes");
        int first = fromBytes ? 2 : 1;
        for (int i = first; i < args.length; i++) {
            String name = args[i];
            String outcome;
            try {
                if (fromBytes) {
                    byte[] bytes = read(args[1] + "/" + name + ".class");
                    new OpcodeLoader().defineClass(name, bytes, 0, bytes.length);
                } else {
                    Class.forName(name);
                }
                outcome = "loaded";
            } catch (Throwable thrown) {
                outcome = thrown.getClass().getName() + ": " + thrown.getMessage();
            }
            System.out.println(name + ": " + outcome);
        }
    }

    static byte[] read(String path) throws IOException {
        InputStream in = new FileInputStream(path);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        in.close();
        return out.toByteArray();
    }
}
