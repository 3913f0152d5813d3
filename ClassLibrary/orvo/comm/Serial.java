package orvo.comm;

import java.io.IOException;

/**
 * Serial ports. This system has no serial-port back end: no port exists, so opening one
 * fails with IOException and every operation on a port handle reports failure.
 */
public final class Serial {
    private Serial() {
    }

    /** The number of serial ports. */
    public static int portCount() {
        return nativeInitialize();
    }

    /** A handle for the port, opened at the baud rate with the flags. */
    public static int open(int port, int baud, int flags) throws IOException {
        int handle = nativeOpen(port, baud, flags);
        if (handle < 0) {
            throw new IOException("No such serial port: " + port);
        }
        return handle;
    }

    public static int read(int handle, byte[] bytes, int offset, int length) throws IOException {
        return checked(nativeRead(handle, bytes, offset, length), handle);
    }

    public static void write(int handle, byte[] bytes, int offset, int length) throws IOException {
        checked(nativeWrite(handle, bytes, offset, length), handle);
    }

    /** A setting of the port (what names it). */
    public static int get(int handle, int what) throws IOException {
        return checked(nativeGet(handle, what), handle);
    }

    public static void set(int handle, int what, int value) throws IOException {
        checked(nativeSet(handle, what, value), handle);
    }

    /** Waits for the port's next event; its code. */
    public static int nextEvent(int handle) throws IOException {
        return checked(nativeNextEvent(handle), handle);
    }

    private static int checked(int result, int handle) throws IOException {
        if (result < 0) {
            throw new IOException("Serial port not open: " + handle);
        }
        return result;
    }

    public static void close(int handle) throws IOException {
        checked(nativeClose(handle), handle);
    }

    private static native int nativeInitialize();

    private static native int nativeOpen(int port, int baud, int flags);

    private static native int nativeGet(int handle, int what);

    private static native int nativeSet(int handle, int what, int value);

    private static native int nativeNextEvent(int handle);

    private static native int nativeClose(int handle);

    private static native int nativeRead(int handle, byte[] bytes, int offset, int length);

    private static native int nativeWrite(int handle, byte[] bytes, int offset, int length);
}
