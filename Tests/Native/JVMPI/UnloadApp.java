import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.IOException;

// Defines the class Dynamic from the bytes of the file args[0] through a class loader of
// its own, makes one instance, drops the loader, and has the heap collected.
public class UnloadApp {
    static class BytesLoader extends ClassLoader {
        private final byte[] bytes;

        BytesLoader(byte[] bytes) {
            super(null);
            this.bytes = bytes;
        }

        protected Class<?> findClass(String name) throws ClassNotFoundException {
            if (!name.equals("Dynamic")) {
                throw new ClassNotFoundException(name);
            }
            return defineClass(name, bytes, 0, bytes.length);
        }
    }

    static byte[] read(String path) throws IOException {
        FileInputStream in = new FileInputStream(path);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        for (int n; (n = in.read(buffer)) > 0;) {
            out.write(buffer, 0, n);
        }
        in.close();
        return out.toByteArray();
    }

    static int loadAndDrop(byte[] bytes) throws Exception {
        Class<?> c = new BytesLoader(bytes).loadClass("Dynamic");
        return c.getField("value").getInt(c.newInstance());
    }

    public static void main(String[] args) throws Exception {
        System.out.println("value " + loadAndDrop(read(args[0])));
        // A collection the VM runs whatever its heap's state.
        for (int i = 0; i < 3; i++) {
            Runtime.getRuntime().runFinalization();
        }
        System.out.println("done");
    }
}
