package java.lang;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/**
 * The settings of child processes to start: the command, the working directory, the
 * environment (a copy of this process's until changed) and whether standard error joins
 * standard output.
 */
public final class ProcessBuilder {
    private List<String> command;
    private File directory;
    private Map<String, String> environment;
    private boolean redirectErrorStream;

    public ProcessBuilder(List<String> command) {
        if (command == null) {
            throw new NullPointerException();
        }
        this.command = command;
    }

    public ProcessBuilder(String... command) {
        this.command = new ArrayList<String>(Arrays.asList(command));
    }

    public ProcessBuilder command(List<String> command) {
        if (command == null) {
            throw new NullPointerException();
        }
        this.command = command;
        return this;
    }

    public ProcessBuilder command(String... command) {
        this.command = new ArrayList<String>(Arrays.asList(command));
        return this;
    }

    public List<String> command() {
        return command;
    }

    /** The environment the next start passes on; made from this process's on first use. */
    public Map<String, String> environment() {
        if (environment == null) {
            environment = new CheckedEnvironment(System.getenv());
        }
        return environment;
    }

    public File directory() {
        return directory;
    }

    public ProcessBuilder directory(File directory) {
        this.directory = directory;
        return this;
    }

    public boolean redirectErrorStream() {
        return redirectErrorStream;
    }

    public ProcessBuilder redirectErrorStream(boolean redirectErrorStream) {
        this.redirectErrorStream = redirectErrorStream;
        return this;
    }

    public Process start() throws IOException {
        String[] cmdarray = command.toArray(new String[command.size()]);
        if (cmdarray.length == 0) {
            throw new IndexOutOfBoundsException();
        }
        for (int i = 0; i < cmdarray.length; i++) {
            if (cmdarray[i] == null) {
                throw new NullPointerException();
            }
        }
        String[] envp = null;
        if (environment != null) {
            envp = new String[environment.size()];
            int i = 0;
            for (Iterator<Map.Entry<String, String>> it = environment.entrySet().iterator(); it.hasNext(); ) {
                Map.Entry<String, String> entry = it.next();
                envp[i++] = entry.getKey() + "=" + entry.getValue();
            }
        }
        return Runtime.start(cmdarray, envp, directory, redirectErrorStream);
    }

    /**
     * A map of environment variables that refuses null names and values and texts that
     * cannot pass to a process (a name holding '=' or NUL, a value holding NUL).
     */
    private static final class CheckedEnvironment extends HashMap<String, String> {
        private static final long serialVersionUID = 1L;

        CheckedEnvironment(Map<String, String> initial) {
            super(initial);
        }

        public String put(String name, String value) {
            checkName(name);
            checkValue(value);
            return super.put(name, value);
        }

        public void putAll(Map<? extends String, ? extends String> map) {
            for (Iterator<? extends Map.Entry<? extends String, ? extends String>> it = map.entrySet().iterator();
                    it.hasNext(); ) {
                Map.Entry<? extends String, ? extends String> entry = it.next();
                put(entry.getKey(), entry.getValue());
            }
        }

        public String get(Object name) {
            return super.get(checkKey(name));
        }

        public boolean containsKey(Object name) {
            return super.containsKey(checkKey(name));
        }

        public String remove(Object name) {
            return super.remove(checkKey(name));
        }

        private static Object checkKey(Object name) {
            if (name == null) {
                throw new NullPointerException();
            }
            if (!(name instanceof String)) {
                throw new ClassCastException(name.getClass().getName());
            }
            return name;
        }

        private static void checkName(String name) {
            if (name == null) {
                throw new NullPointerException();
            }
            if (name.indexOf('=') >= 0 || name.indexOf('\u0000') >= 0) {
                throw new IllegalArgumentException("Invalid environment variable name: \"" + name + "\"");
            }
        }

        private static void checkValue(String value) {
            if (value == null) {
                throw new NullPointerException();
            }
            if (value.indexOf('\u0000') >= 0) {
                throw new IllegalArgumentException("Invalid environment variable value: \"" + value + "\"");
            }
        }
    }
}
