package java.lang;

/**
 * The running virtual machine as an object. The virtual machine sets shutdownStarted
 * itself when it begins to shut down without running Java code.
 */
public class Runtime {
    private static Runtime current;
    private static boolean shutdownStarted;
    // Made on first registration: the virtual machine binds shutdownStarted while it
    // starts, before it can run a static initialiser of this class.
    private static Thread[] hooks;

    private Runtime() {
    }

    /** Called from System.initializeSystem during start-up. */
    static void initializeSystem() {
        if (current == null) {
            current = new Runtime();
        }
    }

    public static Runtime getRuntime() {
        return current;
    }

    public void exit(int status) {
        startShutdownHooks();
        exitNative(status, false);
    }

    public void halt(int status) {
        exitNative(status, false);
    }

    // Ends the process with the status; never returns. With restart set, the virtual
    // machine is first started again as a new process with this process's command line.
    private native void exitNative(int status, boolean restart);

    public static void runFinalizersOnExit(boolean value) {
        runFinalizersOnExitNative(value);
    }

    private static native void runFinalizersOnExitNative(boolean value);

    public void addShutdownHook(Thread hook) {
        synchronized (Runtime.class) {
            if (shutdownStarted) {
                throw new IllegalStateException("Shutdown in progress");
            }
            if (hooks == null) {
                hooks = new Thread[0];
            }
            for (int i = 0; i < hooks.length; i++) {
                if (hooks[i] == hook) {
                    throw new IllegalArgumentException("Hook previously registered");
                }
            }
            Thread[] grown = new Thread[hooks.length + 1];
            System.arraycopy(hooks, 0, grown, 0, hooks.length);
            grown[hooks.length] = hook;
            hooks = grown;
        }
    }

    public boolean removeShutdownHook(Thread hook) {
        synchronized (Runtime.class) {
            if (shutdownStarted) {
                throw new IllegalStateException("Shutdown in progress");
            }
            for (int i = 0; hooks != null && i < hooks.length; i++) {
                if (hooks[i] == hook) {
                    Thread[] shrunk = new Thread[hooks.length - 1];
                    System.arraycopy(hooks, 0, shrunk, 0, i);
                    System.arraycopy(hooks, i + 1, shrunk, i, hooks.length - i - 1);
                    hooks = shrunk;
                    return true;
                }
            }
            return false;
        }
    }

    /** Starts every registered shutdown hook once and waits for all of them. */
    static void startShutdownHooks() {
        Thread[] toRun;
        synchronized (Runtime.class) {
            if (shutdownStarted) {
                return;
            }
            shutdownStarted = true;
            toRun = hooks == null ? new Thread[0] : hooks;
        }
        for (int i = 0; i < toRun.length; i++) {
            toRun[i].start();
        }
        for (int i = 0; i < toRun.length; i++) {
            while (toRun[i].isAlive()) {
                try {
                    toRun[i].join();
                } catch (InterruptedException ignored) {
                    // Shutdown waits for every hook regardless.
                }
            }
        }
    }

    /** The command split at white space; no shell takes part. */
    public Process exec(String command) throws java.io.IOException {
        return exec(command, null, null);
    }

    public Process exec(String command, String[] envp) throws java.io.IOException {
        return exec(command, envp, null);
    }

    public Process exec(String command, String[] envp, java.io.File dir) throws java.io.IOException {
        if (command.length() == 0) {
            throw new IllegalArgumentException("Empty command");
        }
        java.util.StringTokenizer words = new java.util.StringTokenizer(command);
        String[] cmdarray = new String[words.countTokens()];
        for (int i = 0; i < cmdarray.length; i++) {
            cmdarray[i] = words.nextToken();
        }
        return exec(cmdarray, envp, dir);
    }

    public Process exec(String[] cmdarray) throws java.io.IOException {
        return exec(cmdarray, null, null);
    }

    public Process exec(String[] cmdarray, String[] envp) throws java.io.IOException {
        return exec(cmdarray, envp, null);
    }

    public Process exec(String[] cmdarray, String[] envp, java.io.File dir) throws java.io.IOException {
        if (cmdarray.length == 0) {
            throw new ArrayIndexOutOfBoundsException(0);
        }
        for (int i = 0; i < cmdarray.length; i++) {
            if (cmdarray[i] == null) {
                throw new NullPointerException();
            }
        }
        if (envp != null) {
            envp = (String[]) envp.clone();
            for (int i = 0; i < envp.length; i++) {
                if (envp[i] == null) {
                    throw new NullPointerException();
                }
            }
        }
        return start((String[]) cmdarray.clone(), envp, dir, false);
    }

    /** Starts a child for exec and ProcessBuilder; a failed start names the program. */
    static Process start(String[] cmdarray, String[] envp, java.io.File dir, boolean mergeErrors)
            throws java.io.IOException {
        try {
            return current.execNative(cmdarray, envp, dir, mergeErrors);
        } catch (java.io.IOException e) {
            String where = dir == null ? "" : " (in directory \"" + dir.getPath() + "\")";
            java.io.IOException named = new java.io.IOException("Cannot run program \"" + cmdarray[0] + "\""
                    + where + ": " + e.getMessage());
            named.initCause(e);
            throw named;
        }
    }

    private native Process execNative(String[] cmdarray, String[] envp, java.io.File dir, boolean mergeErrors)
            throws java.io.IOException;

    public void loadLibrary(String name) {
        if (name == null) {
            throw new NullPointerException();
        }
        // A library name names a file inside the search path, never a path of its own.
        if (name.indexOf('/') >= 0) {
            throw new UnsatisfiedLinkError("Directory separator should not appear in library name: " + name);
        }
        String file = System.mapLibraryName(name);
        String path = System.getProperty("java.library.path", "");
        int start = 0;
        while (start <= path.length()) {
            int end = path.indexOf(java.io.File.pathSeparatorChar, start);
            if (end < 0) {
                end = path.length();
            }
            String dir = path.substring(start, end);
            start = end + 1;
            if (dir.length() == 0 || !new java.io.File(dir, file).exists()) {
                continue;
            }
            String prefix = dir.endsWith("/") ? dir : dir + "/";
            if (loadSystemLibraryNative(name, prefix, null)) {
                return;
            }
            String reason = getLastLibraryError();
            throw new UnsatisfiedLinkError(reason != null ? reason : prefix + file);
        }
        throw new UnsatisfiedLinkError("no " + name + " in java.library.path");
    }

    public void load(String filename) {
        if (filename == null) {
            throw new NullPointerException();
        }
        if (!filename.startsWith("/")) {
            throw new UnsatisfiedLinkError("Expecting an absolute path of the library: " + filename);
        }
        if (!loadSystemLibraryNative(null, filename, null)) {
            String reason = getLastLibraryError();
            throw new UnsatisfiedLinkError(reason != null ? reason : "Can't load library: " + filename);
        }
    }

    private static native boolean loadSystemLibraryNative(String name, String dir, ClassLoader loader);

    private native String getLastLibraryError();

    private native void setLibraryPath(String path);

    public int availableProcessors() {
        return 1;
    }

    public native long freeMemory();

    public native long totalMemory();

    /** The object heap's maximum size, as the virtual machine publishes it. */
    public long maxMemory() {
        String text = System.getProperty("orvo.maxheap");
        if (text != null) {
            try {
                return Long.parseLong(text);
            } catch (NumberFormatException ignored) {
                // Not a number: no known limit.
            }
        }
        return Long.MAX_VALUE;
    }

    public native void gc();

    public native void runFinalization();

    public native void traceInstructions(boolean on);

    public native void traceMethodCalls(boolean on);

    /** @deprecated streams convert nothing; the stream itself. */
    public java.io.InputStream getLocalizedInputStream(java.io.InputStream in) {
        return in;
    }

    /** @deprecated streams convert nothing; the stream itself. */
    public java.io.OutputStream getLocalizedOutputStream(java.io.OutputStream out) {
        return out;
    }
}
