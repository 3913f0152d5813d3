import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.RandomAccessFile;

// While the VM holds files open, a child sees only its standard descriptors and the one it
// opens itself to list them; starts that fail report the system's error text.
public class ProcessDescriptors {
    static String readAll(InputStream in) throws IOException {
        StringBuilder text = new StringBuilder();
        int c;
        while ((c = in.read()) >= 0) {
            text.append((char) c);
        }
        in.close();
        return text.toString();
    }

    public static void main(String[] args) throws Exception {
        File file = File.createTempFile("held", ".txt");
        file.deleteOnExit();
        FileOutputStream out = new FileOutputStream(file);
        out.write(42);
        FileInputStream in = new FileInputStream(file);
        RandomAccessFile random = new RandomAccessFile(file, "rw");
        for (int round = 0; round < 3; round++) {
            Process p = new ProcessBuilder("/bin/ls", "/proc/self/fd").start();
            String listing = readAll(p.getInputStream()).trim().replace('\n', ' ');
            System.out.println("child descriptors: " + listing + " status " + p.waitFor());
        }
        System.out.println("held file still reads: " + in.read());
        String[][] failing = {{"/nonexistent/program"}, {"/"}};
        for (String[] command : failing) {
            try {
                Runtime.getRuntime().exec(command);
                System.out.println(command[0] + ": started");
            } catch (IOException e) {
                System.out.println(e.getMessage());
            }
        }
        try {
            Runtime.getRuntime().exec(new String[] {"/bin/true"}, null, new File("/nonexistent"));
        } catch (IOException e) {
            System.out.println(e.getMessage());
        }
        Process p = Runtime.getRuntime().exec(new String[] {"/bin/sh", "-c", "exit 5"});
        System.out.println("status " + p.waitFor());
        out.close();
        in.close();
        random.close();
    }
}
