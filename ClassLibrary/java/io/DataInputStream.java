package java.io;

/** Reads primitive values written big-endian, as DataOutputStream writes them. */
public class DataInputStream extends FilterInputStream implements DataInput {
    public DataInputStream(InputStream in) {
        super(in);
    }

    private int next() throws IOException {
        int b = in.read();
        if (b < 0) {
            throw new EOFException();
        }
        return b;
    }

    public final void readFully(byte[] b) throws IOException {
        readFully(b, 0, b.length);
    }

    public final void readFully(byte[] b, int off, int len) throws IOException {
        while (len > 0) {
            int n = in.read(b, off, len);
            if (n < 0) {
                throw new EOFException();
            }
            off += n;
            len -= n;
        }
    }

    public final boolean readBoolean() throws IOException {
        return next() != 0;
    }

    public final byte readByte() throws IOException {
        return (byte) next();
    }

    public final int readUnsignedByte() throws IOException {
        return next();
    }

    public final char readChar() throws IOException {
        return (char) readUnsignedShort();
    }

    public final short readShort() throws IOException {
        return (short) readUnsignedShort();
    }

    public final int readUnsignedShort() throws IOException {
        int high = next();
        return high << 8 | next();
    }

    public final int readInt() throws IOException {
        int high = readUnsignedShort();
        return high << 16 | readUnsignedShort();
    }

    public final long readLong() throws IOException {
        long high = readInt();
        return high << 32 | readInt() & 0xffffffffL;
    }

    public final int skipBytes(int n) throws IOException {
        int skipped = 0;
        while (skipped < n) {
            long step = in.skip(n - skipped);
            if (step <= 0) {
                break;
            }
            skipped += (int) step;
        }
        return skipped;
    }

    public final String readUTF() throws IOException {
        return ModifiedUTF8.decode(this);
    }

    public static final String readUTF(DataInput in) throws IOException {
        return ModifiedUTF8.decode(in);
    }

    /**
     * @deprecated a line of bytes taken as ISO-8859-1, ended by "\n", "\r" or "\r\n"; null
     * at the end. Looking past a "\r" needs a stream that can push a byte back.
     */
    public final String readLine() throws IOException {
        int c = in.read();
        if (c < 0) {
            return null;
        }
        StringBuilder line = new StringBuilder();
        while (c >= 0 && c != '\n') {
            if (c == '\r') {
                if (!(in instanceof PushbackInputStream)) {
                    in = new PushbackInputStream(in);
                }
                int after = in.read();
                if (after >= 0 && after != '\n') {
                    ((PushbackInputStream) in).unread(after);
                }
                break;
            }
            line.append((char) c);
            c = in.read();
        }
        return line.toString();
    }

    public final float readFloat() throws IOException {
        return Float.intBitsToFloat(readInt());
    }

    public final double readDouble() throws IOException {
        return Double.longBitsToDouble(readLong());
    }
}
