package orvo.dwk;

import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.RandomAccessFile;

/**
 * The window toolkit's file for reading: a RandomAccessFile whose reading, length,
 * positioning and closing are the toolkit's natives.
 */
public class ORVORandomAccessFile extends RandomAccessFile {
    public ORVORandomAccessFile(String name) throws FileNotFoundException {
        super(name, "r");
    }

    public native int read(byte[] b, int off, int len) throws IOException;

    public native long length() throws IOException;

    public native void close() throws IOException;

    private native void seekNative(long pos) throws IOException;

    public void seek(long pos) throws IOException {
        seekNative(pos);
    }
}
