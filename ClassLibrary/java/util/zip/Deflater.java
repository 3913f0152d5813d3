package java.util.zip;

/**
 * Compresses data in the zlib or raw deflate format. zstream is the native stream (0
 * after end); inputBuffer, inputOffset and inputLength are the input not yet consumed;
 * finish asks for the end of the stream, inputFinished says all input was taken and
 * zFinished that the stream is complete; compLevel and compStrategy are applied on the
 * next call.
 */
public class Deflater {
    public static final int DEFLATED = 8;
    public static final int NO_COMPRESSION = 0;
    public static final int BEST_SPEED = 1;
    public static final int BEST_COMPRESSION = 9;
    public static final int DEFAULT_COMPRESSION = -1;
    public static final int FILTERED = 1;
    public static final int HUFFMAN_ONLY = 2;
    public static final int DEFAULT_STRATEGY = 0;

    private int zstream;
    private byte[] inputBuffer;
    private int inputOffset;
    private int inputLength;
    private boolean inputFinished;
    private boolean zFinished;
    private boolean finish;
    private int compLevel;
    private int compStrategy;

    public Deflater() {
        this(DEFAULT_COMPRESSION, false);
    }

    public Deflater(int level) {
        this(level, false);
    }

    public Deflater(int level, boolean nowrap) {
        if ((level < 0 || level > 9) && level != DEFAULT_COMPRESSION) {
            throw new IllegalArgumentException("invalid compression level");
        }
        compLevel = level;
        compStrategy = DEFAULT_STRATEGY;
        zstream = init(level, DEFAULT_STRATEGY, nowrap);
    }

    private static native int init(int level, int strategy, boolean nowrap);

    private native int deflateBytes(byte[] b, int off, int len);

    private native void endStream();

    public synchronized void setInput(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
        inputBuffer = b;
        inputOffset = off;
        inputLength = len;
        inputFinished = false;
    }

    public void setInput(byte[] b) {
        setInput(b, 0, b.length);
    }

    public synchronized void setLevel(int level) {
        if ((level < 0 || level > 9) && level != DEFAULT_COMPRESSION) {
            throw new IllegalArgumentException("invalid compression level");
        }
        compLevel = level;
    }

    public synchronized void setStrategy(int strategy) {
        if (strategy < DEFAULT_STRATEGY || strategy > HUFFMAN_ONLY) {
            throw new IllegalArgumentException();
        }
        compStrategy = strategy;
    }

    public synchronized boolean needsInput() {
        return inputLength <= 0;
    }

    public synchronized void finish() {
        finish = true;
    }

    public synchronized boolean finished() {
        return zFinished;
    }

    public synchronized int deflate(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
        if (zstream == 0) {
            throw new NullPointerException("Deflater has been closed");
        }
        return deflateBytes(b, off, len);
    }

    public int deflate(byte[] b) {
        return deflate(b, 0, b.length);
    }

    public synchronized native void reset();

    public synchronized void end() {
        if (zstream != 0) {
            endStream();
            zstream = 0;
            inputBuffer = null;
        }
    }

    protected void finalize() {
        end();
    }
}
