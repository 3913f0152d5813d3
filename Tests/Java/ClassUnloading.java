import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * Class loaders that the program drops take their classes with them. Each round defines
 * Payload from its bytes in a new loader; the class's static initialiser gives it
 * a 96 KB array. The rounds together need many times the small heap the test runs in, so
 * they only finish when the dropped loaders, their classes and the classes' statics are
 * collected. The class of the first round stays reachable and keeps its statics.
 */
public class ClassUnloading {
    public static class ByteLoader extends ClassLoader {
        private final String only;
        private final byte[] bytes;

        ByteLoader(ClassLoader parent, String only, byte[] bytes) {
            super(parent);
            this.only = only;
            this.bytes = bytes;
        }

        protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
            if (!name.equals(only)) {
                return super.loadClass(name, resolve);
            }
            Class<?> c = findLoadedClass(name);
            if (c == null) {
                c = defineClass(name, bytes, 0, bytes.length);
            }
            if (resolve) {
                resolveClass(c);
            }
            return c;
        }
    }

    static byte[] read(String resource) throws IOException {
        InputStream in = ClassLoader.getSystemResourceAsStream(resource);
        if (in == null) {
            throw new IOException("no resource " + resource);
        }
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buffer = new byte[512];
        int n;
        while ((n = in.read(buffer)) > 0) {
            out.write(buffer, 0, n);
        }
        in.close();
        return out.toByteArray();
    }

    static Class<?> defineAndRun(String name, byte[] bytes) throws Exception {
        ByteLoader loader = new ByteLoader(ClassUnloading.class.getClassLoader(), name, bytes);
        Class<?> c = loader.loadClass(name);
        Runnable r = (Runnable) c.newInstance();
        r.run();
        return c;
    }

    public static void main(String[] args) throws Exception {
        String name = "ClassUnloading$Payload";
        byte[] bytes = read(name + ".class");
        Class<?> first = defineAndRun(name, bytes);
        System.out.println("first: " + first.newInstance());
        int rounds = 60;
        int distinct = 0;
        for (int round = 1; round < rounds; round++) {
            Class<?> c = defineAndRun(name, bytes);
            if (c != first && c.getName().equals(first.getName())) {
                distinct++;
            }
            if (round % 20 == 0) {
                System.out.println("round " + round + ": " + c.newInstance());
            }
        }
        System.gc();
        System.out.println("rounds: " + rounds + ", each a class of its own: " + (distinct == rounds - 1));
        System.out.println("first, still reachable: " + first.newInstance());
        System.gc();
        System.out.println("first after another collection: " + first.newInstance()
                + ", loader kept: " + (first.getClassLoader() instanceof ByteLoader));
    }

    public static class Payload implements Runnable {
        static byte[] ballast = new byte[96 * 1024];
        static int runs;

        public Payload() {
        }

        public void run() {
            runs++;
            ballast[ballast.length - 1] = (byte) runs;
        }

        public String toString() {
            return "runs=" + runs + " ballast=" + ballast.length + " last=" + ballast[ballast.length - 1];
        }
    }
}
