package java.util.zip;

/**
 * Compresses data in the zlib or raw deflate format. zstream is the native stream (0
 * after end); inputBuffer, inputOffset and inputLength are the input not yet consumed,
 * which the natives advance; finish asks for the end of the stream and zFinished says it
 * was written; compLevel and compStrategy, when setParams is set, are applied by the next
 * deflate call.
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
    public static final int NO_FLUSH = 0;
    public static final int SYNC_FLUSH = 2;
    public static final int FULL_FLUSH = 3;
    private static final int FINISH = 4;

    private int zstream;
    private byte[] inputBuffer;
    private int inputOffset;
    private int inputLength;
    private boolean inputFinished;
    private boolean zFinished;
    private boolean finish;
    private boolean setParams;
    private int compLevel;
    private int compStrategy;

    public Deflater() {
        this(DEFAULT_COMPRESSION, false);
    }

    public Deflater(int level) {
        this(level, false);
    }

    public Deflater(int level, boolean nowrap) {
        checkLevel(level);
        compLevel = level;
        compStrategy = DEFAULT_STRATEGY;
        createZStream(nowrap);
    }

    private native void createZStream(boolean nowrap);

    private native int deflateImpl(byte[] b, int off, int len, int flush);

    private native void setDictionaryImpl(byte[] b, int off, int len);

    private native int getAdlerImpl();

    private native long getTotalInImpl();

    private native long getTotalOutImpl();

    private native void resetImpl();

    private native void endImpl();

    private static void checkLevel(int level) {
        if ((level < 0 || level > 9) && level != DEFAULT_COMPRESSION) {
            throw new IllegalArgumentException("invalid compression level");
        }
    }

    private void ensureOpen() {
        if (zstream == 0) {
            throw new NullPointerException("Deflater has been closed");
        }
    }

    private static void checkRegion(byte[] b, int off, int len) {
        if (b == null) {
            throw new NullPointerException();
        }
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
    }

    public synchronized void setInput(byte[] b, int off, int len) {
        checkRegion(b, off, len);
        inputBuffer = b;
        inputOffset = off;
        inputLength = len;
        inputFinished = false;
    }

    public void setInput(byte[] b) {
        setInput(b, 0, b.length);
    }

    public synchronized void setDictionary(byte[] b, int off, int len) {
        checkRegion(b, off, len);
        ensureOpen();
        setDictionaryImpl(b, off, len);
    }

    public void setDictionary(byte[] b) {
        setDictionary(b, 0, b.length);
    }

    public synchronized void setLevel(int level) {
        checkLevel(level);
        if (compLevel != level) {
            compLevel = level;
            setParams = true;
        }
    }

    public synchronized void setStrategy(int strategy) {
        if (strategy != DEFAULT_STRATEGY && strategy != FILTERED && strategy != HUFFMAN_ONLY) {
            throw new IllegalArgumentException();
        }
        if (compStrategy != strategy) {
            compStrategy = strategy;
            setParams = true;
        }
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

    public int deflate(byte[] b, int off, int len) {
        return deflate(b, off, len, NO_FLUSH);
    }

    public int deflate(byte[] b) {
        return deflate(b, 0, b.length, NO_FLUSH);
    }

    public synchronized int deflate(byte[] b, int off, int len, int flush) {
        checkRegion(b, off, len);
        ensureOpen();
        if (flush != NO_FLUSH && flush != SYNC_FLUSH && flush != FULL_FLUSH) {
            throw new IllegalArgumentException();
        }
        int n = deflateImpl(b, off, len, finish ? FINISH : flush);
        if (inputLength <= 0) {
            inputFinished = true;
        }
        return n;
    }

    public synchronized int getAdler() {
        ensureOpen();
        return getAdlerImpl();
    }

    public int getTotalIn() {
        return (int) getBytesRead();
    }

    public synchronized long getBytesRead() {
        ensureOpen();
        return getTotalInImpl();
    }

    public int getTotalOut() {
        return (int) getBytesWritten();
    }

    public synchronized long getBytesWritten() {
        ensureOpen();
        return getTotalOutImpl();
    }

    public synchronized void reset() {
        ensureOpen();
        inputBuffer = null;
        finish = false;
        inputFinished = false;
        resetImpl();
    }

    public synchronized void end() {
        if (zstream != 0) {
            endImpl();
        }
        inputBuffer = null;
    }

    protected void finalize() {
        end();
    }
}
