import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// Child processes through Runtime.exec and ProcessBuilder: exit statuses, arguments that a
// shell would interpret arriving literally, pipes and their ends, merged standard error,
// environment and working directory, and the errors of a start that cannot happen.
public class ProcessExec {
    static String readAll(InputStream in) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        int n;
        while ((n = in.read(buffer)) > 0) {
            bytes.write(buffer, 0, n);
        }
        in.close();
        return new String(bytes.toByteArray(), "UTF-8");
    }

    static String run(ProcessBuilder builder) throws Exception {
        Process p = builder.start();
        p.getOutputStream().close();
        String out = readAll(p.getInputStream());
        String err = readAll(p.getErrorStream());
        int status = p.waitFor();
        return "status=" + status + " out=[" + out + "] err=[" + err + "]";
    }

    static void exitStatuses() throws Exception {
        int[] codes = {0, 1, 3, 42, 255};
        for (int code : codes) {
            Process p = new ProcessBuilder("/bin/sh", "-c", "exit " + code).start();
            int status = p.waitFor();
            System.out.println("exit " + code + " -> " + status + " exitValue " + p.exitValue());
        }
    }

    static void literalArguments() throws Exception {
        String[][] cases = {
            {"two words", "  spaced  "},
            {"\"double\"", "'single'", "back\\slash"},
            {"a;b", "echo x; echo y", "&&", "|", ">out"},
            {"$(echo hi)", "`echo hi`", "$HOME", "${PATH}"},
            {"*", "/*", "?", "[a-z]*"},
            {"", "tab\there", "newline\nhere"},
        };
        for (String[] args : cases) {
            List<String> command = new ArrayList<String>();
            command.add("/usr/bin/printf");
            StringBuilder format = new StringBuilder();
            for (int i = 0; i < args.length; i++) {
                format.append("<%s>");
            }
            command.add(format.toString());
            Collections.addAll(command, args);
            System.out.println(run(new ProcessBuilder(command)));
        }
    }

    static void catSeesEndOfInput() throws Exception {
        Process p = Runtime.getRuntime().exec(new String[] {"/bin/cat"});
        try {
            p.exitValue();
            System.out.println("exitValue while running: no exception");
        } catch (IllegalThreadStateException e) {
            System.out.println("exitValue while running: IllegalThreadStateException");
        }
        OutputStream in = p.getOutputStream();
        in.write("first line\nsecond line\n".getBytes("UTF-8"));
        in.close();
        System.out.println("cat: [" + readAll(p.getInputStream()) + "] status " + p.waitFor());
        System.out.println("stderr at once: " + p.getErrorStream().read());
    }

    static void mergedErrors() throws Exception {
        ProcessBuilder builder = new ProcessBuilder("/bin/sh", "-c", "echo out; echo err 1>&2; echo out2");
        System.out.println("separate: " + run(builder));
        builder.redirectErrorStream(true);
        System.out.println("merged redirect=" + builder.redirectErrorStream() + ": " + run(builder));
    }

    static void failedStarts() throws Exception {
        String[][] commands = {
            {"/nonexistent/program"},
            {"no-such-program-anywhere"},
            {"/tmp"},
        };
        for (String[] command : commands) {
            try {
                Runtime.getRuntime().exec(command);
                System.out.println(command[0] + ": started");
            } catch (IOException e) {
                String m = e.getMessage();
                System.out.println(command[0] + ": IOException names program "
                        + m.startsWith("Cannot run program \"" + command[0] + "\"") + ", ends "
                        + m.substring(m.lastIndexOf(", ") < 0 ? m.lastIndexOf(": ") + 2 : m.lastIndexOf(", ") + 2));
            }
        }
        try {
            new ProcessBuilder("/bin/echo").directory(new File("/nonexistent/dir")).start();
            System.out.println("missing directory: started");
        } catch (IOException e) {
            String m = e.getMessage();
            System.out.println("missing directory: names it " + m.contains("(in directory \"/nonexistent/dir\")")
                    + ", ends " + m.endsWith("No such file or directory"));
        }
        Object[][] bad = {
            {new String[0], null},
            {new String[] {"/bin/echo", null}, null},
            {new String[] {"/bin/echo"}, new String[] {null}},
        };
        for (Object[] c : bad) {
            try {
                Runtime.getRuntime().exec((String[]) c[0], (String[]) c[1]);
                System.out.println("bad arguments: started");
            } catch (Exception e) {
                System.out.println("bad arguments: " + e.getClass().getName());
            }
        }
        try {
            Runtime.getRuntime().exec("");
        } catch (IllegalArgumentException e) {
            System.out.println("empty command: " + e.getMessage());
        }
        try {
            new ProcessBuilder(new ArrayList<String>()).start();
        } catch (IndexOutOfBoundsException e) {
            System.out.println("empty builder: IndexOutOfBoundsException");
        }
    }

    static void stringCommandSplits() throws Exception {
        Process p = Runtime.getRuntime().exec("/usr/bin/printf  <%s><%s><%s>\\n   a\tb \"c");
        System.out.println("split: " + readAll(p.getInputStream()).trim() + " status " + p.waitFor());
    }

    static void bothPipesAtOnce() throws Exception {
        final Process p = new ProcessBuilder("/bin/cat").start();
        final int total = 1 << 20;
        Thread writer = new Thread() {
            public void run() {
                try {
                    OutputStream out = p.getOutputStream();
                    byte[] chunk = new byte[8191];
                    int sent = 0;
                    while (sent < total) {
                        int n = Math.min(chunk.length, total - sent);
                        for (int i = 0; i < n; i++) {
                            chunk[i] = (byte) ((sent + i) * 31 + 7);
                        }
                        out.write(chunk, 0, n);
                        sent += n;
                    }
                    out.close();
                } catch (IOException e) {
                    System.out.println("writer: " + e);
                }
            }
        };
        writer.start();
        InputStream in = p.getInputStream();
        byte[] buffer = new byte[5000];
        int received = 0;
        boolean same = true;
        int n;
        while ((n = in.read(buffer)) > 0) {
            for (int i = 0; i < n; i++) {
                if (buffer[i] != (byte) ((received + i) * 31 + 7)) {
                    same = false;
                }
            }
            received += n;
        }
        writer.join();
        System.out.println("megabyte: received " + received + " same " + same + " status " + p.waitFor());
    }

    static void environmentAndDirectory() throws Exception {
        ProcessBuilder builder = new ProcessBuilder("/usr/bin/env");
        builder.environment().clear();
        builder.environment().put("ONLY", "one value");
        builder.environment().put("EMPTY", "");
        String out = run(builder);
        String[] lines = out.substring(out.indexOf('[') + 1, out.indexOf(']')).split("\n");
        java.util.Arrays.sort(lines);
        System.out.println("builder env: " + java.util.Arrays.asList(lines));
        Process p = Runtime.getRuntime().exec(new String[] {"/usr/bin/env"}, new String[0]);
        System.out.println("empty env: [" + readAll(p.getInputStream()) + "] status " + p.waitFor());
        p = Runtime.getRuntime().exec(new String[] {"/usr/bin/env"}, new String[] {"A=1", "B=two words"});
        System.out.println("exec env: [" + readAll(p.getInputStream()) + "]");
        builder = new ProcessBuilder("/bin/sh", "-c", "echo \"$VARNE_TEST_VALUE\"");
        builder.environment().put("VARNE_TEST_VALUE", "x=y $z");
        System.out.println("inherited plus one: " + run(builder));
        try {
            builder.environment().put("A=B", "x");
        } catch (IllegalArgumentException e) {
            System.out.println("bad name: IllegalArgumentException");
        }
        String[] dirs = {"/", "/usr/bin", "/usr/../etc"};
        for (String dir : dirs) {
            System.out.println("pwd in " + dir + ": "
                    + run(new ProcessBuilder("/bin/pwd").directory(new File(dir))));
        }
        p = Runtime.getRuntime().exec("/bin/pwd", null, new File("/"));
        System.out.println("exec pwd: " + readAll(p.getInputStream()).trim());
    }

    static void destroyAfterExit() throws Exception {
        Process p = new ProcessBuilder("/bin/sh", "-c", "exit 7").start();
        System.out.println("before destroy: " + p.waitFor());
        p.destroy();
        System.out.println("after destroy: " + p.exitValue() + " " + p.waitFor());
        Process cat = new ProcessBuilder("/bin/cat").start();
        cat.destroy();
        System.out.println("destroyed cat ended nonzero: " + (cat.waitFor() != 0));
    }

    // The program ends while this cat still runs: its reaper must not hold the VM up.
    static void interruptedWait() throws Exception {
        Process cat = new ProcessBuilder("/bin/cat").start();
        Thread.currentThread().interrupt();
        try {
            cat.waitFor();
            System.out.println("waitFor: returned");
        } catch (InterruptedException e) {
            System.out.println("waitFor: InterruptedException, still interrupted " + Thread.currentThread().isInterrupted());
        }
        try {
            cat.exitValue();
        } catch (IllegalThreadStateException e) {
            System.out.println("cat still running");
        }
    }

    public static void main(String[] args) throws Exception {
        exitStatuses();
        literalArguments();
        catSeesEndOfInput();
        mergedErrors();
        failedStarts();
        stringCommandSplits();
        bothPipesAtOnce();
        environmentAndDirectory();
        destroyAfterExit();
        interruptedWait();
    }
}
