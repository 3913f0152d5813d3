package java.io;

/**
 * Prints text to a character stream. Never throws: an I/O error sets the error flag that
 * checkError reports. With autoFlush, println flushes.
 */
public class PrintWriter extends Writer {
    protected Writer out;
    private final boolean autoFlush;
    private boolean failed;

    public PrintWriter(Writer out) {
        this(out, false);
    }

    public PrintWriter(Writer out, boolean autoFlush) {
        super(out);
        this.out = out;
        this.autoFlush = autoFlush;
    }

    public PrintWriter(OutputStream out) {
        this(out, false);
    }

    public PrintWriter(OutputStream out, boolean autoFlush) {
        this(new BufferedWriter(new OutputStreamWriter(out)), autoFlush);
    }

    public PrintWriter(String fileName) throws FileNotFoundException {
        this(new BufferedWriter(new OutputStreamWriter(new FileOutputStream(fileName))), false);
    }

    public PrintWriter(File file) throws FileNotFoundException {
        this(new BufferedWriter(new OutputStreamWriter(new FileOutputStream(file))), false);
    }

    /** A writer to a new file in the named encoding, which is checked first. */
    public PrintWriter(String fileName, String csn) throws FileNotFoundException, UnsupportedEncodingException {
        this(encoded(csn, null, fileName), false);
    }

    public PrintWriter(File file, String csn) throws FileNotFoundException, UnsupportedEncodingException {
        this(encoded(csn, file, null), false);
    }

    private static Writer encoded(String csn, File file, String fileName)
            throws FileNotFoundException, UnsupportedEncodingException {
        CharCoding.forName(csn);
        FileOutputStream stream = file != null ? new FileOutputStream(file) : new FileOutputStream(fileName);
        return new BufferedWriter(new OutputStreamWriter(stream, csn));
    }

    public boolean checkError() {
        if (out != null) {
            flush();
        }
        return failed;
    }

    protected void setError() {
        failed = true;
    }

    protected void clearError() {
        failed = false;
    }

    public void flush() {
        synchronized (lock) {
            try {
                if (out == null) {
                    throw new IOException("Stream closed");
                }
                out.flush();
            } catch (IOException e) {
                failed = true;
            }
        }
    }

    public void close() {
        synchronized (lock) {
            if (out == null) {
                return;
            }
            try {
                out.close();
            } catch (IOException e) {
                failed = true;
            }
            out = null;
        }
    }

    public void write(int c) {
        synchronized (lock) {
            try {
                if (out == null) {
                    throw new IOException("Stream closed");
                }
                out.write(c);
            } catch (IOException e) {
                failed = true;
            }
        }
    }

    public void write(char[] buf, int off, int len) {
        synchronized (lock) {
            try {
                if (out == null) {
                    throw new IOException("Stream closed");
                }
                out.write(buf, off, len);
            } catch (IOException e) {
                failed = true;
            }
        }
    }

    public void write(char[] buf) {
        write(buf, 0, buf.length);
    }

    public void write(String s, int off, int len) {
        synchronized (lock) {
            try {
                if (out == null) {
                    throw new IOException("Stream closed");
                }
                out.write(s, off, len);
            } catch (IOException e) {
                failed = true;
            }
        }
    }

    public void write(String s) {
        write(s, 0, s.length());
    }

    public PrintWriter printf(String format, Object... args) {
        return format(format, args);
    }

    public PrintWriter printf(java.util.Locale l, String format, Object... args) {
        return format(l, format, args);
    }

    public PrintWriter format(String format, Object... args) {
        return format(java.util.Locale.getDefault(), format, args);
    }

    /**
     * Formats through a Formatter on this writer, which stays open (closing it would close
     * the writer); with autoFlush, flushes afterwards. A closed writer sets the error flag.
     */
    @SuppressWarnings("resource")
    public PrintWriter format(java.util.Locale l, String format, Object... args) {
        synchronized (lock) {
            if (out == null) {
                failed = true;
                return this;
            }
            new java.util.Formatter(this).format(l, format, args);
            if (autoFlush) {
                flush();
            }
        }
        return this;
    }

    public PrintWriter append(char c) {
        write(c);
        return this;
    }

    public PrintWriter append(CharSequence csq, int start, int end) {
        CharSequence text = csq == null ? "null" : csq;
        write(text.subSequence(start, end).toString());
        return this;
    }

    public PrintWriter append(CharSequence csq) {
        write(csq == null ? "null" : csq.toString());
        return this;
    }

    public void print(String s) {
        write(s == null ? "null" : s);
    }

    public void print(Object o) {
        write(String.valueOf(o));
    }

    public void print(char c) {
        write(c);
    }

    public void print(char[] s) {
        write(s);
    }

    public void print(int i) {
        write(String.valueOf(i));
    }

    public void print(long l) {
        write(String.valueOf(l));
    }

    public void print(float f) {
        write(String.valueOf(f));
    }

    public void print(double d) {
        write(String.valueOf(d));
    }

    public void print(boolean b) {
        write(String.valueOf(b));
    }

    public void println() {
        synchronized (lock) {
            write('\n');
            if (autoFlush) {
                flush();
            }
        }
    }

    public void println(String s) {
        synchronized (lock) {
            print(s);
            println();
        }
    }

    public void println(Object o) {
        String s = String.valueOf(o);
        synchronized (lock) {
            print(s);
            println();
        }
    }

    public void println(char c) {
        synchronized (lock) {
            print(c);
            println();
        }
    }

    public void println(char[] s) {
        synchronized (lock) {
            print(s);
            println();
        }
    }

    public void println(int i) {
        synchronized (lock) {
            print(i);
            println();
        }
    }

    public void println(long l) {
        synchronized (lock) {
            print(l);
            println();
        }
    }

    public void println(float f) {
        synchronized (lock) {
            print(f);
            println();
        }
    }

    public void println(double d) {
        synchronized (lock) {
            print(d);
            println();
        }
    }

    public void println(boolean b) {
        synchronized (lock) {
            print(b);
            println();
        }
    }
}
