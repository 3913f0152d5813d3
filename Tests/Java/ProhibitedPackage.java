import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * Only the boot class path defines classes of the java.* packages: a class loader that
 * tries, by name or by the bytes of a class whose own name lies there, gets
 * SecurityException, and the same bytes under their own harmless name define normally.
 */
public class ProhibitedPackage {
    static class Definer extends ClassLoader {
        Class<?> define(String name, byte[] bytes) {
            return defineClass(name, bytes, 0, bytes.length);
        }
    }

    static byte[] read(String resource) throws IOException {
        InputStream in = ClassLoader.getSystemResourceAsStream(resource);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buffer = new byte[512];
        int n;
        while ((n = in.read(buffer)) > 0) {
            out.write(buffer, 0, n);
        }
        in.close();
        return out.toByteArray();
    }

    /** Every occurrence of one ASCII text in the bytes replaced by another of its length. */
    static byte[] rename(byte[] bytes, String from, String to) {
        byte[] copy = (byte[]) bytes.clone();
        for (int i = 0; i + from.length() <= copy.length; i++) {
            boolean match = true;
            for (int j = 0; j < from.length() && match; j++) {
                match = copy[i + j] == (byte) from.charAt(j);
            }
            if (match) {
                for (int j = 0; j < to.length(); j++) {
                    copy[i + j] = (byte) to.charAt(j);
                }
            }
        }
        return copy;
    }

    static void attempt(String label, String name, byte[] bytes) {
        attempt(label, name, bytes, true);
    }

    static void attempt(String label, String name, byte[] bytes, boolean wholeMessage) {
        try {
            Class<?> c = new Definer().define(name, bytes);
            System.out.println(label + ": defined " + c.getName());
        } catch (SecurityException e) {
            // Refused after the parse, the message names the package; some VMs add the
            // loader's identity to it, so only the package is compared then.
            String message = e.getMessage();
            System.out.println(label + ": " + (wholeMessage ? e.toString() : "SecurityException, "
                    + message.substring(message.lastIndexOf(' ') + 1)));
        } catch (LinkageError e) {
            System.out.println(label + ": " + e.getClass().getName());
        }
    }

    public static void main(String[] args) throws Exception {
        byte[] bytes = read("javaQlangQSneak.class");
        byte[] renamed = rename(bytes, "javaQlangQSneak", "java/lang/Sneak");
        attempt("by name", "java.lang.Sneak", renamed);
        attempt("by name, deeper", "java.util.concurrent.Sneak", renamed);
        attempt("by its bytes", null, renamed, false);
        attempt("its own name", "javaQlangQSneak", bytes);
        attempt("a look-alike package", null, rename(bytes, "javaQlangQSneak", "javax/langSneak"));
        try {
            Class.forName("java.lang.Sneak");
            System.out.println("java.lang.Sneak found");
        } catch (ClassNotFoundException e) {
            System.out.println("not found: " + e.getMessage());
        }
    }
}

class javaQlangQSneak {
    public String toString() {
        return "sneak";
    }
}
