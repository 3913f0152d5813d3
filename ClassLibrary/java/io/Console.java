package java.io;

/**
 * The character terminal of the process, when standard input and standard output are
 * both terminals. Text goes through the default charset. A password is read with the
 * terminal's echo off; the terminal is put back as it was afterwards, and also when the VM
 * ends while a password is being read.
 */
public final class Console implements Flushable {
    private static Console console;
    private static boolean checked;

    private final Object readLock = new Object();
    private final Object writeLock = new Object();
    private final Reader reader;
    private final PrintWriter writer;
    private boolean hookAdded;

    private static native boolean hasStdInImpl();

    private static native boolean hasStdOutImpl();

    private static native void setEchoImpl(boolean on) throws IOException;

    private Console() {
        reader = new InputStreamReader(new FileInputStream(FileDescriptor.in));
        writer = new PrintWriter(new OutputStreamWriter(new FileOutputStream(FileDescriptor.out)), true);
    }

    /** The console, or null when standard input or output is not a terminal. */
    static synchronized Console get() {
        if (!checked) {
            checked = true;
            if (hasStdInImpl() && hasStdOutImpl()) {
                console = new Console();
            }
        }
        return console;
    }

    public PrintWriter writer() {
        return writer;
    }

    public Reader reader() {
        return reader;
    }

    public Console format(String fmt, Object... args) {
        synchronized (writeLock) {
            writer.format(fmt, args);
            writer.flush();
        }
        return this;
    }

    public Console printf(String format, Object... args) {
        return format(format, args);
    }

    public String readLine(String fmt, Object... args) {
        synchronized (writeLock) {
            synchronized (readLock) {
                if (fmt.length() != 0) {
                    format(fmt, args);
                }
                char[] line = readCharacters();
                return line == null ? null : new String(line);
            }
        }
    }

    public String readLine() {
        return readLine("");
    }

    /** The line typed with echo off, without its line end; null at the end of input. */
    public char[] readPassword(String fmt, Object... args) {
        synchronized (writeLock) {
            synchronized (readLock) {
                try {
                    addRestoreHook();
                    setEchoImpl(false);
                } catch (IOException e) {
                    throw new IOError(e);
                }
                IOError failure = null;
                char[] line = null;
                try {
                    if (fmt.length() != 0) {
                        format(fmt, args);
                    }
                    line = readCharacters();
                } catch (IOError e) {
                    failure = e;
                } finally {
                    try {
                        setEchoImpl(true);
                    } catch (IOException e) {
                        if (failure == null) {
                            failure = new IOError(e);
                        }
                    }
                }
                if (failure != null) {
                    throw failure;
                }
                return line;
            }
        }
    }

    public char[] readPassword() {
        return readPassword("");
    }

    public void flush() {
        writer.flush();
    }

    // A VM that ends while echo is off (an exit from another thread, an interrupt) puts
    // the terminal back on its way out.
    private void addRestoreHook() {
        if (hookAdded) {
            return;
        }
        hookAdded = true;
        Runtime.getRuntime().addShutdownHook(new Thread("Console echo restorer") {
            public void run() {
                try {
                    setEchoImpl(true);
                } catch (IOException ignored) {
                    // The terminal is gone; nothing is left to put back.
                }
            }
        });
    }

    // Characters up to a line end ("\n", "\r\n" or the end of input); null when the input
    // ended before any character.
    private char[] readCharacters() {
        try {
            char[] buffer = new char[64];
            int n = 0;
            int c;
            boolean any = false;
            while ((c = reader.read()) >= 0) {
                any = true;
                if (c == '\n') {
                    break;
                }
                if (n == buffer.length) {
                    char[] grown = new char[n * 2];
                    System.arraycopy(buffer, 0, grown, 0, n);
                    java.util.Arrays.fill(buffer, ' ');
                    buffer = grown;
                }
                buffer[n++] = (char) c;
            }
            if (!any) {
                return null;
            }
            if (n > 0 && buffer[n - 1] == '\r') {
                n--;
            }
            char[] line = new char[n];
            System.arraycopy(buffer, 0, line, 0, n);
            java.util.Arrays.fill(buffer, ' ');
            return line;
        } catch (IOException e) {
            throw new IOError(e);
        }
    }
}
