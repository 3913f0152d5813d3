package java.io;

/**
 * Prints text to a byte stream, encoding characters in the charset file.encoding names
 * unless a constructor names another. Never throws: an I/O error
 * sets the error flag that checkError reports. With autoFlush, println, a printed line
 * feed and every byte array written flush the stream. It depends on nothing but the
 * stream it writes to, so the standard streams work early in start-up.
 */
public class PrintStream extends FilterOutputStream implements Appendable, Closeable {
    private final boolean autoFlush;
    private boolean failed;
    /** Text is encoded into this buffer, a piece at a time, on its way to the stream. */
    private static final int TEXT_BUFFER = 256;
    private final byte[] text = new byte[TEXT_BUFFER];
    // The text encoding: the default charset unless a constructor names another.
    private final int encoding;
    // The encoder of a charset other than UTF-8, kept for the stream's life so that
    // UTF-16's byte-order mark comes once and a surrogate pair printed in two halves
    // stays one character.
    private CharCoding coder;

    public PrintStream(OutputStream out) {
        this(out, false);
    }

    public PrintStream(String fileName) throws FileNotFoundException {
        this(new FileOutputStream(fileName), false);
    }

    public PrintStream(File file) throws FileNotFoundException {
        this(new FileOutputStream(file), false);
    }

    /** A stream to a new file written in the named encoding, which is checked first. */
    public PrintStream(String fileName, String csn) throws FileNotFoundException, UnsupportedEncodingException {
        this(CharCoding.forName(csn), new FileOutputStream(fileName));
    }

    public PrintStream(File file, String csn) throws FileNotFoundException, UnsupportedEncodingException {
        this(CharCoding.forName(csn), new FileOutputStream(file));
    }

    private PrintStream(int encoding, OutputStream out) {
        super(out);
        this.autoFlush = false;
        this.encoding = encoding;
    }

    public PrintStream(OutputStream out, boolean autoFlush) {
        super(out);
        if (out == null) {
            throw new NullPointerException();
        }
        this.autoFlush = autoFlush;
        this.encoding = defaultEncoding();
    }

    public PrintStream(OutputStream out, boolean autoFlush, String encoding) throws UnsupportedEncodingException {
        super(out);
        if (out == null) {
            throw new NullPointerException();
        }
        this.autoFlush = autoFlush;
        this.encoding = CharCoding.forName(encoding);
    }

    // The default charset; a file.encoding of UTF-8 is told without loading the coder, so
    // that the standard streams of start-up load no class for it.
    private static int defaultEncoding() {
        String name = System.getProperty("file.encoding");
        if (name == null || name.equalsIgnoreCase("UTF-8") || name.equalsIgnoreCase("UTF8")) {
            return CharCoding.UTF8;
        }
        return CharCoding.defaultKind();
    }

    public boolean checkError() {
        flush();
        return failed;
    }

    protected void setError() {
        failed = true;
    }

    protected void clearError() {
        failed = false;
    }

    public synchronized void write(int b) {
        try {
            out.write(b);
            if (b == '\n' && autoFlush) {
                out.flush();
            }
        } catch (IOException e) {
            failed = true;
        }
    }

    public synchronized void write(byte[] b, int off, int len) {
        try {
            out.write(b, off, len);
            if (autoFlush) {
                out.flush();
            }
        } catch (IOException e) {
            failed = true;
        }
    }

    public synchronized void flush() {
        try {
            out.flush();
        } catch (IOException e) {
            failed = true;
        }
    }

    public synchronized void close() {
        try {
            if (coder != null) {
                // A high surrogate still waiting for its partner becomes the replacement.
                byte[] rest = new byte[CharCoding.maxBytes(0)];
                int n = coder.finishEncoding(rest, 0);
                if (n > 0) {
                    out.write(rest, 0, n);
                }
            }
            out.close();
        } catch (IOException e) {
            failed = true;
        }
    }

    private synchronized void writeText(String s, boolean newline) {
        if (s == null) {
            s = "null";
        }
        try {
            if (encoding == CharCoding.UTF8) {
                writeUTF8(s, newline);
            } else {
                if (coder == null) {
                    coder = new CharCoding(encoding);
                }
                byte[] bytes = new byte[CharCoding.maxBytes(s.length() + 1)];
                int n = coder.encode(s, 0, s.length(), bytes, 0);
                if (newline) {
                    // The line feed is a character of the text: two bytes in UTF-16.
                    n += coder.encode("\n", 0, 1, bytes, n);
                }
                out.write(bytes, 0, n);
            }
            if (autoFlush && (newline || s.indexOf('\n') >= 0)) {
                out.flush();
            }
        } catch (IOException e) {
            failed = true;
        }
    }

    /**
     * Writes the UTF-8 of s through the stream's own buffer, a piece at a time, so that
     * printing allocates nothing: a program can still report after the heap ran out.
     */
    private void writeUTF8(String s, boolean newline) throws IOException {
        int length = s.length();
        int start = 0;
        while (start < length) {
            // Only classes start-up has loaded already: loading one needs the heap.
            int end = start + (TEXT_BUFFER - 1) / 4;
            if (end >= length) {
                end = length;
            } else if (s.charAt(end - 1) >= 0xd800 && s.charAt(end - 1) <= 0xdbff) {
                end--;
            }
            int n = encode(s, start, end, text);
            if (newline && end == length) {
                text[n++] = '\n';
            }
            out.write(text, 0, n);
            start = end;
        }
        if (newline && length == 0) {
            out.write('\n');
        }
    }

    /**
     * The UTF-8 of s from start to end into bytes (room for four bytes a character); a lone
     * surrogate becomes '?'. The byte count.
     */
    static int encode(String s, int start, int end, byte[] bytes) {
        int o = 0;
        for (int i = start; i < end; i++) {
            int c = s.charAt(i);
            if (c >= 0xd800 && c <= 0xdbff && i + 1 < end && s.charAt(i + 1) >= 0xdc00 && s.charAt(i + 1) <= 0xdfff) {
                c = 0x10000 + ((c - 0xd800) << 10) + (s.charAt(++i) - 0xdc00);
            } else if (c >= 0xd800 && c <= 0xdfff) {
                c = '?';
            }
            if (c < 0x80) {
                bytes[o++] = (byte) c;
            } else if (c < 0x800) {
                bytes[o++] = (byte) (0xc0 | c >> 6);
                bytes[o++] = (byte) (0x80 | c & 0x3f);
            } else if (c < 0x10000) {
                bytes[o++] = (byte) (0xe0 | c >> 12);
                bytes[o++] = (byte) (0x80 | c >> 6 & 0x3f);
                bytes[o++] = (byte) (0x80 | c & 0x3f);
            } else {
                bytes[o++] = (byte) (0xf0 | c >> 18);
                bytes[o++] = (byte) (0x80 | c >> 12 & 0x3f);
                bytes[o++] = (byte) (0x80 | c >> 6 & 0x3f);
                bytes[o++] = (byte) (0x80 | c & 0x3f);
            }
        }
        return o;
    }

    public PrintStream printf(String format, Object... args) {
        return format(format, args);
    }

    public PrintStream printf(java.util.Locale l, String format, Object... args) {
        return format(l, format, args);
    }

    /** Formats in the default locale; the Formatter is loaded only when this is called. */
    public PrintStream format(String format, Object... args) {
        return format(java.util.Locale.getDefault(), format, args);
    }

    // The Formatter stays open: closing it would close this stream.
    @SuppressWarnings("resource")
    public synchronized PrintStream format(java.util.Locale l, String format, Object... args) {
        new java.util.Formatter(this).format(l, format, args);
        return this;
    }

    public PrintStream append(char c) {
        print(c);
        return this;
    }

    public PrintStream append(CharSequence csq) {
        print(csq == null ? "null" : csq.toString());
        return this;
    }

    public PrintStream append(CharSequence csq, int start, int end) {
        CharSequence text = csq == null ? "null" : csq;
        print(text.subSequence(start, end).toString());
        return this;
    }

    public void print(char[] s) {
        writeText(new String(s), false);
    }

    public void println(char[] s) {
        writeText(new String(s), true);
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

    public void print(float f) {
        writeText(String.valueOf(f), false);
    }

    public void print(double d) {
        writeText(String.valueOf(d), false);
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

    public void println(float f) {
        writeText(String.valueOf(f), true);
    }

    public void println(double d) {
        writeText(String.valueOf(d), true);
    }

    public void println(boolean b) {
        writeText(String.valueOf(b), true);
    }
}
