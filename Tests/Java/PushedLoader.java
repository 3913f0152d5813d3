import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * System.pushClassLoader: a class that neither the class table nor the class path holds is
 * asked of the pushed loader, and the class that loader defines is the one the class path's
 * code links to. The class is taken off the class path first, into a directory of its own.
 */
public class PushedLoader {
    public static class Hidden {
        public static String where() {
            return "hidden class, loader " + Hidden.class.getClassLoader().getClass().getName();
        }
    }

    static void move(File from, File to) throws Exception {
        FileInputStream in = new FileInputStream(from);
        FileOutputStream out = new FileOutputStream(to);
        byte[] buffer = new byte[4096];
        for (int n; (n = in.read(buffer)) > 0;) {
            out.write(buffer, 0, n);
        }
        in.close();
        out.close();
        if (!from.delete()) {
            throw new IllegalStateException("cannot delete " + from);
        }
    }

    static String tryLoad(String name) {
        try {
            Class<?> c = Class.forName(name);
            return c.getName() + " from " + (c.getClassLoader() instanceof URLClassLoader ? "the pushed loader"
                    : String.valueOf(c.getClassLoader()));
        } catch (ClassNotFoundException e) {
            return "ClassNotFoundException " + e.getMessage();
        }
    }

    public static void main(String[] args) throws Exception {
        File extra = new File("extra");
        extra.mkdir();
        move(new File("PushedLoader$Hidden.class"), new File(extra, "PushedLoader$Hidden.class"));
        System.out.println("before: " + tryLoad("PushedLoader$Hidden"));

        Method push = System.class.getDeclaredMethod("pushClassLoader", URLClassLoader.class);
        System.out.println("pushClassLoader is public: " + java.lang.reflect.Modifier.isPublic(push.getModifiers()));
        push.setAccessible(true);
        try {
            push.invoke(null, new Object[] {null});
        } catch (InvocationTargetException e) {
            System.out.println("push(null): " + e.getCause().getClass().getName());
        }
        URLClassLoader loader = new URLClassLoader(new URL[] {extra.toURL()});
        push.invoke(null, loader);

        System.out.println("after: " + tryLoad("PushedLoader$Hidden"));
        System.out.println("linked from the class path: " + Hidden.where());
        System.out.println("same class: " + (Hidden.class == loader.loadClass("PushedLoader$Hidden")));
        System.out.println("still missing: " + tryLoad("PushedLoader$Nowhere"));
    }
}
