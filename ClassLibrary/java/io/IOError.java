package java.io;

/** A serious input or output failure that the program is not expected to recover from. */
public class IOError extends Error {
    private static final long serialVersionUID = 67100927991680413L;

    public IOError(Throwable cause) {
        super(cause);
    }
}
