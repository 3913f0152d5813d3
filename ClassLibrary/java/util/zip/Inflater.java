package java.util.zip;

/**
 * Decompresses zlib or raw deflate data. zstream is the native stream (0 after end);
 * inputBuffer, inputOffset and inputLength are the input not yet consumed, which the
 * native side advances; it sets zNeedDict and zFinish as the stream asks for a dictionary
 * or ends.
 */
public class Inflater {
    private int zstream;
    private byte[] inputBuffer;
    private int inputOffset;
    private int inputLength;
    private boolean zNeedDict;
    private boolean zFinish;

    public Inflater() {
        this(false);
    }

    public Inflater(boolean nowrap) {
        zstream = init(nowrap);
    }

    private static native int init(boolean nowrap);

    private native int inflateBytes(byte[] b, int off, int len) throws DataFormatException;

    private native void endStream();

    public synchronized void setInput(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
        inputBuffer = b;
        inputOffset = off;
        inputLength = len;
    }

    public void setInput(byte[] b) {
        setInput(b, 0, b.length);
    }

    public synchronized native void setDictionary(byte[] b, int off, int len);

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
        if (off < 0 || len < 0 || off > b.length - len) {
            throw new ArrayIndexOutOfBoundsException();
        }
        if (zstream == 0) {
            throw new NullPointerException("Inflater has been closed");
        }
        return inflateBytes(b, off, len);
    }

    public int inflate(byte[] b) throws DataFormatException {
        return inflate(b, 0, b.length);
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
