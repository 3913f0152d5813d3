import java.io.BufferedReader;
import java.io.FileReader;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.List;

// The start trace of -Djava.lang.runtime.exec.debug: what the protocol writes for a start,
// a failed start, a wait and an end; a destroy after the child was reaped signals nothing;
// the trace file is private to its owner.
public class ProcessTrace {
    static List<String> trace() throws IOException {
        List<String> lines = new ArrayList<String>();
        BufferedReader reader = new BufferedReader(new FileReader("log_java_lang_runtime_exec.txt"));
        String line;
        while ((line = reader.readLine()) != null) {
            lines.add(line);
        }
        reader.close();
        return lines;
    }

    static int count(List<String> lines, String prefix) {
        int n = 0;
        for (String line : lines) {
            if (line.startsWith(prefix)) {
                n++;
            }
        }
        return n;
    }

    static String output(Process p) throws IOException {
        InputStream in = p.getInputStream();
        StringBuilder text = new StringBuilder();
        int c;
        while ((c = in.read()) >= 0) {
            text.append((char) c);
        }
        return text.toString().trim();
    }

    public static void main(String[] args) throws Exception {
        Process exited = Runtime.getRuntime().exec(new String[] {"/bin/sh", "-c", "exit 3"});
        System.out.println("exited: " + exited.waitFor());
        exited.destroy();
        exited.destroy();
        Process cat = Runtime.getRuntime().exec(new String[] {"/bin/cat"});
        cat.destroy();
        System.out.println("destroyed: " + cat.waitFor());
        cat.destroy();
        try {
            Runtime.getRuntime().exec(new String[] {"/nonexistent/program"});
        } catch (IOException e) {
            System.out.println("failed start: " + e.getMessage());
        }
        List<String> lines = trace();
        String[] prefixes = {
            "Enter execNative.", "creating new io pipes", "fork...", "CHILD: (v)fork returned 0.",
            "CHILD: going to perform execvp.", "PARENT: child is running ok.", "PARENT: returning success: 0.",
            "Exit execNative childPID: ", "CHILD: execvp failed - writing error pipe errno: 2.",
            "PARENT: got execvp error value: 2.", "returning error: 2.", "Exit execNative via exception errno: 2.",
            "Enter waitpid. Waiting for PID: ", "Exit waitpid with normal exitstatus: 3.",
            "Exit waitpid with child recvd signal: 15.", "Enter destroyNative.", "killing ", "Exit destroyNative.",
        };
        for (String prefix : prefixes) {
            System.out.println(count(lines, prefix) + " x " + prefix);
        }
        Process mode = Runtime.getRuntime().exec(new String[] {"/usr/bin/stat", "-c", "%a %F", "log_java_lang_runtime_exec.txt"});
        System.out.println("trace file: " + output(mode) + " status " + mode.waitFor());
    }
}
