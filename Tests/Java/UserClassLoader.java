import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * Defines a class from its bytes through a ClassLoader subclass and uses it: the defined
 * class is a different class from the one of the class path with the same name, it names
 * its loader, is initialised by Class.forName, and its instance runs through an interface
 * both loaders share.
 */
public class UserClassLoader {
    /** Set by Payload's static initialiser, which alone may make a Payload. */
    public static Runnable made;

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

    public static void main(String[] args) throws Exception {
        String name = "Payload";
        byte[] bytes = read(name + ".class");
        ByteLoader loader = new ByteLoader(UserClassLoader.class.getClassLoader(), name, bytes);

        Class<?> defined = loader.loadClass(name);
        System.out.println("name: " + defined.getName());
        System.out.println("simple name: " + defined.getSimpleName());
        System.out.println("same as the class-path class: " + (defined == Payload.class));
        System.out.println("loader is the user loader: " + (defined.getClassLoader() == loader));
        System.out.println("loaded again, same class: " + (loader.loadClass(name) == defined));
        System.out.println("through Class.forName: " + (Class.forName(name, true, loader) == defined));
        System.out.println("superclass: " + defined.getSuperclass().getName());
        System.out.println("is a Runnable: " + Runnable.class.isAssignableFrom(defined));

        System.out.println("instance of the class-path class: " + (made instanceof Payload));
        made.run();
        try {
            Runnable.class.newInstance();
            System.out.println("made an interface");
        } catch (InstantiationException e) {
            System.out.println("an interface cannot be instantiated");
        }

        try {
            loader.loadClass("no.such.Thing");
            System.out.println("loaded a missing class");
        } catch (ClassNotFoundException e) {
            System.out.println("missing class: " + e.getMessage());
        }
        try {
            new ByteLoader(null, "Other", bytes).loadClass("Other");
            System.out.println("defined under the wrong name");
        } catch (NoClassDefFoundError e) {
            System.out.println("wrong name refused");
        }
    }
}

class Payload implements Runnable {
    static {
        UserClassLoader.made = new Payload();
    }

    public void run() {
        System.out.println("payload runs, loaded by the user loader: "
                + (getClass().getClassLoader() instanceof UserClassLoader.ByteLoader));
    }
}
