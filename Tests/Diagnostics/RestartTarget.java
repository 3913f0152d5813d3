import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.lang.reflect.Method;

/**
 * Restarts the virtual machine once. The first run (no "first" file in the folder named by
 * the first argument) records its arguments and a property, then exits with status 3
 * asking for a restart; the run that follows records the same and ends normally. Each
 * record is written under another name and renamed, so a reader never sees half of one.
 */
public class RestartTarget {
    public static void main(String[] args) throws Exception {
        File folder = new File(args[0]);
        File first = new File(folder, "first");
        if (!first.exists()) {
            record(args, first);
            // The library itself never asks for a restart; the exit native takes the flag.
            Method exit = Runtime.class.getDeclaredMethod("exitNative", new Class[] {int.class, boolean.class});
            exit.setAccessible(true);
            exit.invoke(Runtime.getRuntime(), new Object[] {new Integer(3), Boolean.TRUE});
            record(args, new File(folder, "after-exit"));
        } else {
            record(args, new File(folder, "second"));
        }
    }

    static void record(String[] args, File target) throws IOException {
        StringBuffer text = new StringBuffer();
        for (int i = 0; i < args.length; i++) {
            text.append('[').append(args[i]).append("]\n");
        }
        text.append("property=").append(System.getProperty("restart.probe")).append('\n');
        File part = new File(target.getParentFile(), target.getName() + ".part");
        OutputStream out = new FileOutputStream(part);
        out.write(text.toString().getBytes("UTF-8"));
        out.close();
        if (!part.renameTo(target)) {
            throw new IOException("cannot rename " + part);
        }
    }
}
