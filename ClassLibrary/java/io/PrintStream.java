package java.io;

/**
 * Prints text to a byte stream, encoding characters as UTF-8. Never throws: an I/O error
 * sets the error flag that checkError reports.
 */
public class PrintStream extends FilterOutputStream {
    private final boolean autoFlush;
    private boolean trouble;

    public PrintStream(OutputStream out) {
        this(out, false);
    }

    public PrintStream(OutputStream out, boolean autoFlush) {
        super(out);
        if (out == null) {
            throw new NullPointerException();
        }
        this.autoFlush = autoFlush;
    }

    public boolean checkError() {
        flush();
        return trouble;
    }

    public synchronized void write(int b) {
        try {
            out.write(b);
            if (b == '\n' && autoFlush) {
                out.flush();
            }
        } catch (IOException e) {
            trouble = true;
        }
    }

    public synchronized void write(byte[] b, int off, int len) {
        try {
            out.write(b, off, len);
            if (autoFlush) {
                out.flush();
            }
        } catch (IOException e) {
            trouble = true;
        }
    }

    public synchronized void flush() {
        try {
            out.flush();
        } catch (IOException e) {
            trouble = true;
        }
    }

    public synchronized void close() {
        try {
            out.close();
        } catch (IOException e) {
            trouble = true;
        }
    }

    private synchronized void writeText(String s, boolean newline) {
        byte[] bytes = encode(s == null ? "null" : s, newline);
        try {
            out.write(bytes, 0, bytes.length);
            if (autoFlush && newline) {
                out.flush();
            }
        } catch (IOException e) {
            trouble = true;
        }
    }

    /** UTF-8 of s (a lone surrogate becomes '?'), with a line feed when asked. */
    static byte[] encode(String s, boolean newline) {
        int n = s.length();
        ByteArrayOutputStream bytes = new ByteArrayOutputStream(n + 1);
        for (int i = 0; i < n; i++) {
            int c = s.charAt(i);
            if (c >= 0xd800 && c <= 0xdbff && i + 1 < n && s.charAt(i + 1) >= 0xdc00 && s.charAt(i + 1) <= 0xdfff) {
                c = 0x10000 + ((c - 0xd800) << 10) + (s.charAt(++i) - 0xdc00);
            } else if (c >= 0xd800 && c <= 0xdfff) {
                c = '?';
            }
            if (c < 0x80) {
                bytes.write(c);
            } else if (c < 0x800) {
                bytes.write(0xc0 | c >> 6);
                bytes.write(0x80 | c & 0x3f);
            } else if (c < 0x10000) {
                bytes.write(0xe0 | c >> 12);
                bytes.write(0x80 | c >> 6 & 0x3f);
                bytes.write(0x80 | c & 0x3f);
            } else {
                bytes.write(0xf0 | c >> 18);
                bytes.write(0x80 | c >> 12 & 0x3f);
                bytes.write(0x80 | c >> 6 & 0x3f);
                bytes.write(0x80 | c & 0x3f);
            }
        }
        if (newline) {
            bytes.write('\n');
        }
        return bytes.toByteArray();
    }

    public void print(String s) {
        writeText(s, false);
    }

    public void print(Object o) {
        writeText(String.valueOf(o), false);
    }

    public void print(char c) {
        writeText(String.valueOf(c), false);
    }

    public void print(int i) {
        writeText(String.valueOf(i), false);
    }

    public void print(long l) {
        writeText(String.valueOf(l), false);
    }

    public void print(boolean b) {
        writeText(String.valueOf(b), false);
    }

    public void println() {
        writeText("", true);
    }

    public void println(String s) {
        writeText(s, true);
    }

    public void println(Object o) {
        writeText(String.valueOf(o), true);
    }

    public void println(char c) {
        writeText(String.valueOf(c), true);
    }

    public void println(int i) {
        writeText(String.valueOf(i), true);
    }

    public void println(long l) {
        writeText(String.valueOf(l), true);
    }

    public void println(boolean b) {
        writeText(String.valueOf(b), true);
    }
}
