import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

/**
 * Asks the system class loader to define a class it has already defined: every attempt is
 * refused with LinkageError. The refused records then die in collections, their memory is
 * reused, and ending threads walk every lock of the VM, which a refused record that kept
 * its lock made crash. (Hand-written expectation: a newer host JDK refuses to open
 * ClassLoader.defineClass to reflection.)
 */
public class DuplicateDefinition {
    public static class Payload {
    }

    public static void main(String[] args) throws Exception {
        InputStream in = DuplicateDefinition.class.getResourceAsStream("DuplicateDefinition$Payload.class");
        ByteArrayOutputStream buffer = new ByteArrayOutputStream();
        byte[] chunk = new byte[4096];
        for (int n; (n = in.read(chunk)) > 0;) {
            buffer.write(chunk, 0, n);
        }
        byte[] bytes = buffer.toByteArray();
        Class<?> first = Payload.class;
        ClassLoader system = ClassLoader.getSystemClassLoader();
        Method define = ClassLoader.class.getDeclaredMethod("defineClass", String.class, byte[].class, int.class,
                int.class);
        define.setAccessible(true);
        int refused = 0;
        for (int i = 0; i < 200; i++) {
            try {
                define.invoke(system, "DuplicateDefinition$Payload", bytes, 0, bytes.length);
            } catch (InvocationTargetException e) {
                if (e.getCause() instanceof LinkageError) {
                    refused++;
                }
            }
        }
        System.out.println("refused " + refused + " of 200, the class is still the first: "
                + (Class.forName("DuplicateDefinition$Payload") == first));
        for (int round = 0; round < 5; round++) {
            System.gc();
            StringBuilder filler = new StringBuilder();
            for (int i = 0; i < 20000; i++) {
                filler.append("text that reuses freed memory ");
                if (filler.length() > 4000) {
                    filler = new StringBuilder();
                }
            }
            Thread t = new Thread();
            t.start();
            t.join();
        }
        System.out.println("threads ended after the collections");
    }
}
