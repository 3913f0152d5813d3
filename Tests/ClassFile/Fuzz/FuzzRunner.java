import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

// Defines class files through a user class loader of their own and runs them.
//   FuzzRunner DIR FILE...
// For each DIR/FILE (a class file), prints "start FILE" before it, then "FILE outcome":
// "ok" and the text its static run() returned, the class of what defining, linking or
// running it threw, with the message, or "runs on" when it has not ended within
// fuzz.limit milliseconds (default 2000). After the fourth mutant that runs on, prints
// "stopped early" and exits. The loader defines the class from those bytes, and
// the other seed classes (the names that begin with "Fuzz") from their class files beside
// FuzzRunner, so that a mutant and its companions share one package; every other class
// comes from the class path.
public class FuzzRunner extends ClassLoader {
    private final String ownName;
    private final byte[] bytes;
    private Class defined;
    private static String seedFolder;

    FuzzRunner(String ownName, byte[] bytes) {
        this.ownName = ownName;
        this.bytes = bytes;
    }

    protected synchronized Class loadClass(String name, boolean resolve) throws ClassNotFoundException {
        if (ownName != null && name.equals(ownName)) {
            if (defined == null) defined = defineClass(name, bytes, 0, bytes.length);
            return defined;
        }
        if (name.startsWith("Fuzz") && !name.equals("FuzzRunner")) {
            Class seen = findLoadedClass(name);
            if (seen != null) return seen;
            try {
                byte[] seed = read(seedFolder + "/" + name + ".class");
                return defineClass(name, seed, 0, seed.length);
            } catch (IOException e) {
                throw new ClassNotFoundException(name);
            }
        }
        return super.loadClass(name, resolve);
    }

    public static void main(String[] args) throws Exception {
        seedFolder = System.getProperty("fuzz.seeds", ".");
        long limit = Long.parseLong(System.getProperty("fuzz.limit", "2000"));
        int runaways = 0;
        for (int i = 1; i < args.length; i++) {
            System.out.println("start " + args[i]);
            System.out.flush();
            Trial trial = new Trial(read(args[0] + "/" + args[i]));
            trial.setDaemon(true);
            trial.start();
            trial.join(limit);
            String outcome;
            synchronized (trial) {
                outcome = trial.outcome;
            }
            if (outcome == null) {
                // The mutant's own code runs on (a handler that catches what it throws, a
                // loop whose bound changed): the VM answered, the mutant is left behind.
                outcome = "runs on";
                trial.stop();
                runaways++;
            }
            System.out.println(args[i] + " " + outcome);
            System.out.flush();
            // Mutants left running slow the others down: a new VM takes the rest.
            if (runaways == 4) {
                System.out.println("stopped early");
                System.exit(0);
            }
        }
        System.exit(0);
    }

    // One mutant, run on a thread of its own.
    static class Trial extends Thread {
        final byte[] bytes;
        String outcome;

        Trial(byte[] bytes) {
            this.bytes = bytes;
        }

        public void run() {
            String result = outcome(bytes);
            synchronized (this) {
                outcome = result;
            }
        }
    }

    static String outcome(byte[] bytes) {
        try {
            String name = nameOf(bytes);
            Class c = name != null ? new FuzzRunner(name, bytes).loadClass(name, true)
                                   : new FuzzRunner(null, bytes).defineClass(null, bytes, 0, bytes.length);
            Method run = c.getMethod("run", new Class[0]);
            return "ok " + run.invoke(null, new Object[0]);
        } catch (InvocationTargetException e) {
            return describe(e.getTargetException());
        } catch (Throwable t) {
            return describe(t);
        }
    }

    static String describe(Throwable t) {
        return t.getClass().getName() + ": " + t.getMessage();
    }

    // The class's own name as its this_class entry gives it, or null when the bytes do not
    // lead to one: defining the class without a name then reports what is wrong.
    static String nameOf(byte[] b) {
        try {
            int count = u2(b, 8);
            int[] at = new int[count];
            int p = 10;
            for (int i = 1; i < count; i++) {
                at[i] = p;
                int tag = b[p] & 0xFF;
                if (tag == 1) p += 3 + u2(b, p + 1);
                else if (tag == 5 || tag == 6) { p += 9; i++; }
                else if (tag == 7 || tag == 8) p += 3;
                else p += 5;
            }
            int classEntry = at[u2(b, p + 2)];
            int utf = at[u2(b, classEntry + 1)];
            return new String(b, utf + 3, u2(b, utf + 1), "UTF-8").replace('/', '.');
        } catch (Throwable t) {
            return null;
        }
    }

    static int u2(byte[] b, int at) {
        return (b[at] & 0xFF) << 8 | (b[at + 1] & 0xFF);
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
