package java.util.zip;

/**
 * Decompresses zlib or raw deflate data. zstream is the native stream (0 after end);
 * inputBuffer, inputOffset and inputLength are the input not yet consumed, which the
 * natives advance; they set zNeedDict and zFinish as the stream asks for a dictionary or
 * ends.
 */
public class Inflater {
    private int zstream;
    private byte[] inputBuffer;
    private int inputOffset;
    private int inputLength;
    private boolean zFinish;
    private boolean zNeedDict;

    public Inflater() {
        this(false);
    }

    public Inflater(boolean nowrap) {
        createZStream(nowrap);
    }

    private native void createZStream(boolean nowrap);

    private native int inflateImpl(byte[] b, int off, int len) throws DataFormatException;

    private native void setDictionaryImpl(byte[] b, int off, int len);

    private native int getAdlerImpl();

    private native long getTotalInImpl();

    private native long getTotalOutImpl();

    private native void resetImpl();

    private native void endImpl();

    private void ensureOpen() {
        if (zstream == 0) {
            throw new NullPointerException("Inflater has been closed");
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
    }

    public void setInput(byte[] b) {
        setInput(b, 0, b.length);
    }

    public synchronized void setDictionary(byte[] b, int off, int len) {
        checkRegion(b, off, len);
        ensureOpen();
        if (!zNeedDict) {
            throw new IllegalArgumentException();
        }
        setDictionaryImpl(b, off, len);
    }

    public void setDictionary(byte[] b) {
        setDictionary(b, 0, b.length);
    }

    public synchronized int getRemaining() {
        return inputLength;
    }

    public synchronized boolean needsInput() {
        return inputLength <= 0;
    }

    public synchronized boolean needsDictionary() {
        return zNeedDict;
    }

    public synchronized boolean finished() {
        return zFinish;
    }

    public synchronized int inflate(byte[] b, int off, int len) throws DataFormatException {
        checkRegion(b, off, len);
        ensureOpen();
        return inflateImpl(b, off, len);
    }

    public int inflate(byte[] b) throws DataFormatException {
        return inflate(b, 0, b.length);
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
