package java.io;

/**
 * A buffered reader that counts lines. "\n", "\r" and "\r\n" each end a line; read()
 * returns every one of them as a single '\n', read(char[], int, int) returns them as they
 * are. The count starts at 0 and setLineNumber changes it, never what is read.
 */
public class LineNumberReader extends BufferedReader {
    private int lineNumber;
    private int markedLineNumber;
    // The last character counted was a '\r': a '\n' after it ends no line of its own.
    private boolean pendingLF;
    private boolean markedPendingLF;

    public LineNumberReader(Reader in) {
        super(in);
    }

    public LineNumberReader(Reader in, int size) {
        super(in, size);
    }

    public void setLineNumber(int lineNumber) {
        this.lineNumber = lineNumber;
    }

    public int getLineNumber() {
        return lineNumber;
    }

    public int read() throws IOException {
        synchronized (lock) {
            int c = super.read();
            if (pendingLF) {
                pendingLF = false;
                if (c == '\n') {
                    c = super.read();
                }
            }
            if (c == '\r') {
                pendingLF = true;
                lineNumber++;
                return '\n';
            }
            if (c == '\n') {
                lineNumber++;
            }
            return c;
        }
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            int n = super.read(cbuf, off, len);
            for (int i = off; i < off + n; i++) {
                char c = cbuf[i];
                if (pendingLF) {
                    pendingLF = false;
                    if (c == '\n') {
                        continue;
                    }
                }
                if (c == '\r') {
                    pendingLF = true;
                    lineNumber++;
                } else if (c == '\n') {
                    lineNumber++;
                }
            }
            return n;
        }
    }

    public String readLine() throws IOException {
        synchronized (lock) {
            if (pendingLF) {
                // The '\n' of a "\r\n" whose '\r' read() returned is no line of its own.
                dropNextLF = true;
                pendingLF = false;
            }
            String line = super.readLine();
            if (line != null) {
                lineNumber++;
            }
            return line;
        }
    }

    public long skip(long n) throws IOException {
        if (n < 0) {
            throw new IllegalArgumentException("skip() value is negative");
        }
        synchronized (lock) {
            char[] scratch = new char[(int) Math.min(n, 8192)];
            long left = n;
            while (left > 0) {
                int got = read(scratch, 0, (int) Math.min(left, scratch.length));
                if (got == -1) {
                    break;
                }
                left -= got;
            }
            return n - left;
        }
    }

    public void mark(int readAheadLimit) throws IOException {
        synchronized (lock) {
            super.mark(readAheadLimit);
            markedLineNumber = lineNumber;
            markedPendingLF = pendingLF;
        }
    }

    public void reset() throws IOException {
        synchronized (lock) {
            super.reset();
            lineNumber = markedLineNumber;
            pendingLF = markedPendingLF;
        }
    }
}
